#include "MachineListLoader.h"

#include "dataset/DatabaseError.h"
#include "dataset/Query.h"
#include "dataset/TableCursor.h"
#include "widgets/QueryResultModel.h"

namespace torvel {

namespace {
const QStringList MachineListLines = {
    QStringLiteral("SELECT dbo.Equipment.EquipmentCode, dbo.Equipment.Description, dbo.Equipment.ResourceGroupCode, dbo.Equipment.Status,"),
    QStringLiteral(" dbo.Equipment.DepartmentCode, dbo.Equipment.LocationCode, dbo.Equipment.WorkCenterCode, dbo.Equipment.Model, dbo.Equipment.ModelYear,"),
    QStringLiteral(" dbo.Equipment.SerialNo, dbo.ProductionWorkCenter.WorkCenterName, dbo.MaintenanceLocation.LocationName"),
    QStringLiteral("FROM dbo.Equipment LEFT OUTER JOIN"),
    QStringLiteral(" dbo.MaintenanceLocation ON dbo.Equipment.LocationCode = dbo.MaintenanceLocation.LocationCode LEFT OUTER JOIN"),
    QStringLiteral(" dbo.ProductionWorkCenter ON dbo.Equipment.WorkCenterCode = dbo.ProductionWorkCenter.WorkCenterCode"),
};
} // namespace

MachineListLoader::MachineListLoader(TableCursor& owner, QString codeField, Query& query, QueryResultModel& model,
                                     QString equipmentColumn)
    : m_owner(owner),
      m_codeField(std::move(codeField)),
      m_query(query),
      m_model(&model),
      m_equipmentColumn(std::move(equipmentColumn))
{
}

void MachineListLoader::reload() const
{
    if (!m_model) {
        return;
    }
    // A new row has no code yet: it lists the machines whose code is the
    // empty text, as the comparison with an empty code always did.
    QString code = m_owner.value(m_codeField).toString();
    if (code.isNull()) {
        code = QStringLiteral("");
    }
    try {
        QStringList lines = MachineListLines;
        lines << QStringLiteral("WHERE dbo.Equipment.%1 = :Code").arg(m_equipmentColumn);
        m_query.close();
        m_query.setLines(lines);
        m_query.bind(QStringLiteral(":Code"), code);
        m_query.open();
        m_model->fetch(m_query);
        m_query.close();
    } catch (const DatabaseError&) {
        m_model->clear();
    }
}

void MachineListLoader::bind(TableCursor& owner, const QString& codeField, Query& query, QueryResultModel& model,
                             const QString& equipmentColumn)
{
    const MachineListLoader loader(owner, codeField, query, model, equipmentColumn);
    owner.afterScroll.add(loader);
    // A new row shows the list of its (empty) code, and cancelling it goes
    // back to the list of the row shown before; neither is a scroll.
    owner.afterInsert.add(loader);
    owner.afterCancel.add(loader);
    if (owner.isActive()) {
        loader.reload();
    }
}

} // namespace torvel
