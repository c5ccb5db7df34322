#pragma once

#include "dataset/FieldDef.h"

#include <QString>
#include <QVariant>

class QValidator;
class QObject;

namespace torvel {

// Numbers as a person types them in the workstation's language: the locale's
// decimal separator, group separators where the locale puts them, an optional
// sign. A text that is not a number, or a number the field cannot hold
// exactly, is refused with a message instead of being stored as something
// else.
class NumberText {
public:
    struct Result {
        QVariant value;   // NULL for an empty text
        QString error;    // the message for the user; empty when the text was accepted
        bool ok() const { return error.isEmpty(); }
    };

    static bool isNumeric(FieldType type);
    static Result parse(const QString& text, FieldType type, const QString& fieldLabel);
    // The value as it is typed: no group separators, no exponent, every
    // digit that the value holds.
    static QString editText(const QVariant& value);
    // Lets through only what can be part of a number of the type.
    static QValidator* makeValidator(FieldType type, QObject* parent);

    // A double holds fifteen significant decimal digits exactly.
    static constexpr int MaxFloatDigits = 15;
};

} // namespace torvel
