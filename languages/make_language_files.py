#!/usr/bin/env python3
"""Writes the shipped language files Production.Forms.<Language> and
Production.Constants.<Language> of the six languages.

The keys, their order and their English texts come from the files the
program fills by itself (collected by the tst_LanguageFiles test into
languages/keys/); the translations come from the tables texts_forms.py and
texts_messages.py, one row per English text. See README in this folder.

    python3 languages/make_language_files.py [--keys DIR] [--allow-english]

Exits 1 and lists the English texts without a row (also in
languages/missing.txt) unless --allow-english writes them in English.
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import texts_forms  # noqa: E402
import texts_messages  # noqa: E402

LANGUAGES = ["Spanish", "Turkish", "German", "French", "Italian", "Russian"]
# The Windows character set of each language's fonts (_FontCharset):
# 162 Turkish, 204 Cyrillic, 0 Western. Our program reads the texts as
# Unicode whatever the number says.
CHARSETS = {"Turkish": 162, "Russian": 204}
# The translator's name, shown by the login window and the About box.
TRANSLATORS = {
    "Spanish": "Traducción: equipo Torvel",
    "Turkish": "Çeviri: Torvel ekibi",
    "German": "Übersetzung: Torvel-Team",
    "French": "Traduction : équipe Torvel",
    "Italian": "Traduzione: team Torvel",
    "Russian": "Перевод: команда Torvel",
}
TRANSLATOR_KEYS = {("TSplashForm", "TranslatorLabel_Caption"), ("TAboutBox", "TranlatorLabel_Caption")}
# Texts compared with what the shared database stores (access levels and
# areas of the rights rows, the administrator's name): a translation would
# no longer match rows written under another language, so these stay as the
# rights rows hold them.
KEEP_STORED = {
    "StrAdmin", "StrAuthNone", "StrAuthReadonly", "StrAuthInsert", "StrAuthUpdate", "StrAuthInsertDelete",
    "StrAuthOperationsPlan", "StrAuthWorkOrders", "StrAuthWorkshopControl", "StrAuthWorkCenters",
}

# Combo boxes whose chosen item is itself the stored value or the query's
# filter value (work order status and priority, machine status): the
# database holds the English words, which every workstation shares, so the
# items stay as stored.
KEEP_STORED_ITEMS = re.compile(r"(Status|Priority)Combo_Items\[\d+\]$")


def read_ini(path):
    """[(section, [(key, value), ...]), ...] in file order, as the program reads it."""
    sections = []
    with open(path, encoding="utf-8-sig") as handle:
        for raw in handle.read().split("\n"):
            line = raw.rstrip("\r")
            stripped = line.strip()
            if stripped.startswith("[") and stripped.endswith("]"):
                sections.append((stripped[1:-1].strip(), []))
                continue
            if not sections or stripped.startswith(";") or stripped.startswith("#") or "=" not in line:
                continue
            key, value = line.split("=", 1)
            if key.strip():
                sections[-1][1].append((key.strip(), value.strip()))
    return sections


def usable(value):
    return value[1:-1] if len(value) >= 2 and value.startswith("<") and value.endswith(">") else value


def table(rows, where):
    found = {}
    for row in rows:
        if len(row) != 1 + len(LANGUAGES):
            sys.exit("%s: the row %r does not have %d texts" % (where, row[0], 1 + len(LANGUAGES)))
        if row[0] in found and found[row[0]] != dict(zip(LANGUAGES, row[1:])):
            sys.exit("%s: %r has two different rows" % (where, row[0]))
        found[row[0]] = dict(zip(LANGUAGES, row[1:]))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--keys", default=os.path.join(HERE, "keys"))
    parser.add_argument("--allow-english", action="store_true")
    options = parser.parse_args()

    texts = table(texts_messages.ROWS, "texts_messages.py")
    for english, row in table(texts_forms.ROWS, "texts_forms.py").items():
        texts.setdefault(english, row)
    by_key = {key: dict(zip(LANGUAGES, row)) for key, row in texts_forms.BY_KEY.items()}

    missing = {}
    outputs = {}
    for kind in ("Forms", "Constants"):
        collected = read_ini(os.path.join(options.keys, "Production.%s.Collected" % kind))
        for language in LANGUAGES:
            lines = [
                "; Torvel Production Control: %s %s texts (UTF-8)." % (language, "window" if kind == "Forms" else "message"),
                "; Written by languages/make_language_files.py from its tables; change the tables and run it again.",
            ]
            for section, entries in collected:
                lines.append("[%s]" % section)
                for key, english_value in entries:
                    english = usable(english_value)
                    if key.endswith("_FontName"):
                        value = ""  # the workstation's own font
                    elif key.endswith("_FontSize"):
                        value = "0"  # the workstation's own size
                    elif key.endswith("_FontCharset"):
                        value = str(CHARSETS.get(language, 0))
                    elif (section, key) in TRANSLATOR_KEYS:
                        value = TRANSLATORS[language]
                    elif kind == "Constants" and key in KEEP_STORED:
                        value = english
                    elif kind == "Forms" and KEEP_STORED_ITEMS.search(key):
                        value = english
                    elif (section, key) in by_key or key in by_key:
                        value = by_key.get((section, key), by_key.get(key))[language]
                    elif english.strip() == "" or not any(c.isalpha() for c in english):
                        value = english
                    elif english in texts:
                        value = texts[english][language]
                    elif english_value in texts:  # a built-in text in brackets, "<root>"
                        value = texts[english_value][language]
                    else:
                        missing.setdefault(english, []).append("%s/%s" % (section, key))
                        value = english
                    # Brackets keep leading and trailing blanks, and the login
                    # window's values are written in them as it writes its own.
                    if english_value.startswith("<") and english_value.endswith(">") and section == "TSplashForm":
                        value = "<%s>" % value
                    elif value != value.strip() or (value.startswith("<") and value.endswith(">")):
                        value = "<%s>" % value
                    lines.append("%s=%s" % (key, value))
            outputs[os.path.join(HERE, "Production.%s.%s" % (kind, language))] = "\n".join(lines) + "\n"

    missing_file = os.path.join(HERE, "missing.txt")
    if missing:
        with open(missing_file, "w", encoding="utf-8") as handle:
            for english, keys in missing.items():
                handle.write("%r\t%s\n" % (english, ", ".join(sorted(set(keys)))))
        print("%d English texts have no row in the tables (listed in %s):" % (len(missing), missing_file))
        for english in list(missing)[:60]:
            print("  %r" % english)
        if not options.allow_english:
            return 1
    elif os.path.exists(missing_file):
        os.remove(missing_file)
    for path, content in outputs.items():
        with open(path, "w", encoding="utf-8", newline="\n") as handle:
            handle.write(content)
    print("Wrote %d files." % len(outputs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
