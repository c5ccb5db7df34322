/*
 * Declares the machine record screen, a RecordScreen holding the production data module and its
 * resource data by reference, with private helpers that build the machine group, the tab pages and
 * the picture page. The two lookup buttons and the picture view start null.
 */
#pragma once

#include "screens/RecordScreen.h"

#include <optional>

class QTabWidget;
class QToolButton;

namespace torvel {

class ImageView;
class ProductionDataModule;
class ResourceData;

// "Equipments": the machines with their work center, resource group, model
// data, picture and notes.
class EquipmentScreen : public RecordScreen {
    Q_OBJECT
public:
    explicit EquipmentScreen(ProductionDataModule& module, QWidget* parent = nullptr);

    ImageView* pictureView() const { return m_picture; }

private:
    QWidget* createMachineGroup();
    QTabWidget* createTabs();
    QWidget* createModelTab();
    QWidget* createPictureTab();
    std::optional<QString> chooseFromList();
    void loadPictureFile();

    ProductionDataModule& m_module;
    // A reference into the module, so the module must outlive the screen.
    ResourceData& m_data;
    QToolButton* m_workCenterButton = nullptr;
    QToolButton* m_resourceGroupButton = nullptr;
    ImageView* m_picture = nullptr;
};

} // namespace torvel
