#pragma once

namespace torvel {

class TableCursor;

// A picture row refers to its machine by code, so a machine that is still
// being inserted is stored before its picture row is started. When the
// machine cannot be stored, the picture is not started either.
class PostMachineBeforePicture {
public:
    explicit PostMachineBeforePicture(TableCursor& equipment) : m_equipment(&equipment) {}
    void operator()() const;   // PictureTable's beforeInsert

private:
    TableCursor* m_equipment;
};

} // namespace torvel
