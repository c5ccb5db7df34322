/*
 * The fixed demo factory, held as lists of codes and names that DemoBuilderSupport and the
 * builders read. Each accessor builds its list in a function-local static on the first call and
 * returns a reference that stays valid for the rest of the run, so every call returns the same
 * entries. The lists refer to each other by code. Work centres name resource groups, operations
 * and machines name work centres, routing plans name operations, and made components name routing
 * plans, so a renamed code must be renamed wherever it is named. Six part families make their
 * names from base names and sizes through sized().
 */
#include "DemoCatalog.h"

namespace torvel::DemoCatalog {

namespace {
// Each literal is read as UTF-8, which keeps signs such as Ø, µ and ° and letters such as ü and ß
// in the names.
QString S(const char* text) { return QString::fromUtf8(text); }

// Makes one name per base and size, base-major: bases {A, B} with sizes {40, 63} give "A 40", "A
// 63", "B 40", "B 63", all with the same unit. When routings are given, routings.at(b) is the
// routing of base b and is shared by all its sizes, so that list needs an entry for every base;
// without routings the routing is an empty string.
std::vector<PartName> sized(const QStringList& bases, const QStringList& sizes, const QString& unit,
                            const QStringList& routings = {})
{
    std::vector<PartName> names;
    for (qsizetype b = 0; b < bases.size(); ++b) {
        for (const QString& size : sizes) {
            names.push_back({bases.at(b) + QLatin1Char(' ') + size, unit, routings.isEmpty() ? QString() : routings.at(b)});
        }
    }
    return names;
}
} // namespace

// Eight unit codes with their names; the part families use PCS, KG, M, M2, L and BOX, while SET
// and PR are listed but carried by no family name.
const std::vector<CodeName>& units()
{
    static const std::vector<CodeName> list{
        {S("PCS"), S("Pieces")}, {S("KG"), S("Kilogram")}, {S("M"), S("Metre")},   {S("M2"), S("Square metre")},
        {S("L"), S("Litre")},    {S("SET"), S("Set")},      {S("BOX"), S("Box")}, {S("PR"), S("Pair")},
    };
    return list;
}

// Five names without codes, so their position in the list is all that sets them apart.
const QStringList& workOrderTypes()
{
    static const QStringList list{S("Production"), S("Rework"), S("Prototype"), S("Spare Parts"), S("Sample")};
    return list;
}

// Four names, also without codes.
const QStringList& feedbackTypes()
{
    static const QStringList list{S("Production"), S("Setup"), S("Rework"), S("Trial Run")};
    return list;
}

// Five operation types, by name only.
const QStringList& operationTypes()
{
    static const QStringList list{S("Machining"), S("Fabrication"), S("Surface Treatment"), S("Assembly"),
                                  S("Inspection")};
    return list;
}

// Four routing types, by name only.
const QStringList& routingTypes()
{
    static const QStringList list{S("Standard"), S("Alternative"), S("Rework"), S("Prototype")};
    return list;
}

// Four BOM types, by name only.
const QStringList& bomTypes()
{
    static const QStringList list{S("Manufactured"), S("Purchased"), S("Phantom"), S("Kit")};
    return list;
}

// Four groups; each one is named by at least one work centre below, and resourceGroupOf() returns
// these codes.
const std::vector<CodeName>& resourceGroups()
{
    static const std::vector<CodeName> list{
        {S("RG-CNC"), S("CNC machining capacity")},
        {S("RG-FAB"), S("Cutting, sheet metal and welding capacity")},
        {S("RG-SURF"), S("Surface treatment capacity")},
        {S("RG-ASM"), S("Assembly and test capacity")},
    };
    return list;
}

// Eight work centres, each with its resource group code and a description. resourceGroupOf()
// searches this list by code, so resourceGroupOf("WC-QC") gives "RG-ASM", the group it shares with
// WC-ASSY.
const std::vector<WorkCenter>& workCenters()
{
    static const std::vector<WorkCenter> list{
        {S("WC-SAW"), S("Saw Cutting"), S("RG-FAB"), S("Bar and tube stock is cut to length here.")},
        {S("WC-TURN"), S("CNC Turning"), S("RG-CNC"), S("Three CNC lathes and the cylindrical grinder.")},
        {S("WC-MILL"), S("CNC Milling"), S("RG-CNC"), S("Machining centres and the radial drill.")},
        {S("WC-SHEET"), S("Sheet Metal"), S("RG-FAB"), S("Laser cutting, punching and bending.")},
        {S("WC-WELD"), S("Welding"), S("RG-FAB"), S("Two manual MIG cells and the welding robot.")},
        {S("WC-PAINT"), S("Surface Treatment"), S("RG-SURF"), S("Blasting, washing, powder coating, curing.")},
        {S("WC-ASSY"), S("Assembly"), S("RG-ASM"), S("Subassembly and final assembly, packing.")},
        {S("WC-QC"), S("Quality Control"), S("RG-ASM"), S("Measuring room and test benches.")},
    };
    return list;
}

// Twenty operations, each naming a work-centre code from workCenters() and carrying two to four
// instruction lines. operation() finds an entry by code with a linear search and has no fallback,
// so every code a routing plan lists has to be here. Codes are unique, since only the first match
// would be found.
const std::vector<StandardOperation>& standardOperations()
{
    static const std::vector<StandardOperation> list{
        {S("SAW"), S("Saw cutting"), 2, S("WC-SAW"), 0.25, 0.05,
         {S("Check material grade and heat number against the work order"), S("Cut to length +1 mm for facing"),
          S("Deburr both ends and mark the lot number")}},
        {S("LASER"), S("Laser cutting"), 2, S("WC-SHEET"), 0.5, 0.04,
         {S("Load the nest program named on the drawing"), S("Check sheet thickness and grade"),
          S("Remove micro-joints and stack parts on a labelled pallet")}},
        {S("TURN"), S("CNC turning"), 1, S("WC-TURN"), 0.75, 0.15,
         {S("Check drawing revision and program number"), S("Clamp the blank, overhang at most three diameters"),
          S("Measure the bearing seats on the first part"), S("Record the first-part check on the inspection sheet")}},
        {S("MILL"), S("CNC milling"), 1, S("WC-MILL"), 1.0, 0.3,
         {S("Set the zero point on the datum faces A and B"), S("Use the fixture named in the set-up sheet"),
          S("Check the bore positions after the first part")}},
        {S("DRILL"), S("Drilling"), 1, S("WC-MILL"), 0.25, 0.08,
         {S("Use the drilling jig for the hole pattern"), S("Countersink all holes 0.5 x 45 degrees")}},
        {S("TAP"), S("Thread tapping"), 1, S("WC-MILL"), 0.2, 0.06,
         {S("Use cutting paste on stainless material"), S("Check every thread with the go/no-go gauge")}},
        {S("GRIND"), S("Cylindrical grinding"), 1, S("WC-TURN"), 0.5, 0.2,
         {S("Dress the wheel before every lot"), S("Grind bearing seats to tolerance k6"),
          S("Measure roundness on every fifth part")}},
        {S("DEBURR"), S("Deburring"), 2, S("WC-SHEET"), 0.1, 0.05,
         {S("Remove all sharp edges, 0.2 mm chamfer"), S("No burrs in bores and threads")}},
        {S("BEND"), S("Press brake bending"), 2, S("WC-SHEET"), 0.5, 0.05,
         {S("Select upper and lower tools from the bending program"), S("Check the angle of the first bend"),
          S("Bend sequence as on the flat pattern drawing")}},
        {S("WELD"), S("MIG welding"), 2, S("WC-WELD"), 0.5, 0.4,
         {S("Tack the frame in the welding fixture"), S("Weld with wire SG2 1.0 mm, gas mix 82/18"),
          S("Visual check of all seams, no porosity"), S("Straighten if flatness exceeds 1 mm")}},
        {S("WASH"), S("Parts washing"), 3, S("WC-PAINT"), 0.1, 0.02,
         {S("Wash in the alkaline bath at 60 degrees"), S("Dry with compressed air, no residue in bores")}},
        {S("BLAST"), S("Shot blasting"), 3, S("WC-PAINT"), 0.2, 0.05,
         {S("Mask threads and bearing seats"), S("Blast to Sa 2.5")}},
        {S("PAINT"), S("Powder coating"), 3, S("WC-PAINT"), 0.5, 0.06,
         {S("Colour as on the work order, default RAL 7035"), S("Layer thickness 60 to 80 micrometres"),
          S("Cure 15 minutes at 180 degrees")}},
        {S("PRESSF"), S("Press fitting"), 4, S("WC-ASSY"), 0.2, 0.05,
         {S("Heat bearings to 80 degrees before mounting"), S("Press force as on the assembly drawing")}},
        {S("ASSY"), S("Mechanical assembly"), 4, S("WC-ASSY"), 0.25, 0.5,
         {S("Assemble as on the assembly drawing and parts list"), S("Tighten screws to the torque table values"),
          S("Mark tightened screws with torque paint")}},
        {S("WIRE"), S("Electrical wiring"), 4, S("WC-ASSY"), 0.25, 0.4,
         {S("Wire as on the circuit diagram"), S("Label every wire at both ends"),
          S("Check the protective earth connection")}},
        {S("TEST"), S("Functional test"), 5, S("WC-QC"), 0.25, 0.3,
         {S("Run the test program of the product"), S("Record pressure, current and noise on the test sheet"),
          S("Attach the test label")}},
        {S("INSP"), S("Final inspection"), 5, S("WC-QC"), 0.1, 0.1,
         {S("Check the dimensions marked on the drawing"), S("Check surface and marking"),
          S("Sign the inspection sheet")}},
        {S("CMM"), S("CMM measurement"), 5, S("WC-QC"), 0.3, 0.25,
         {S("Clamp the part on the measuring fixture"), S("Run the measuring program, print the report")}},
        {S("PACK"), S("Packing"), 4, S("WC-ASSY"), 0.1, 0.1,
         {S("Preserve bare steel surfaces"), S("Pack on a pallet with corner protection"),
          S("Attach delivery note and label")}},
    };
    return list;
}

// Ten routing plans, each with its operation codes in the order they are done; a code may come
// twice, as INSP does in RT-REWORK. routingIndex() returns a plan's position here and falls back
// to 0, so an unknown code gets RT-SHAFT, and moving entries changes the numbers it returns.
const std::vector<RoutingPlan>& routingPlans()
{
    static const std::vector<RoutingPlan> list{
        {S("RT-SHAFT"), S("Turned and ground shaft"), 1, S("Bearing seats ground, all other diameters turned."),
         {S("SAW"), S("TURN"), S("GRIND"), S("INSP")}},
        {S("RT-HOUSING"), S("Machined housing"), 1, S("Cast or sawn blank, machined on the machining centre."),
         {S("SAW"), S("MILL"), S("DRILL"), S("TAP"), S("DEBURR"), S("WASH"), S("CMM")}},
        {S("RT-FRAME"), S("Welded and coated frame"), 1, S("Frame welded in the fixture, blasted and coated."),
         {S("LASER"), S("BEND"), S("WELD"), S("BLAST"), S("PAINT"), S("INSP")}},
        {S("RT-SHEET"), S("Sheet metal part"), 1, S("Laser cut and bent, powder coated."),
         {S("LASER"), S("DEBURR"), S("BEND"), S("PAINT")}},
        {S("RT-GEAR"), S("Gear wheel"), 1, S("Turned blank, teeth milled, bore ground."),
         {S("SAW"), S("TURN"), S("MILL"), S("GRIND"), S("INSP")}},
        {S("RT-FLANGE"), S("Flange"), 1, S("Turned flange with drilled hole circle."),
         {S("SAW"), S("TURN"), S("DRILL"), S("DEBURR")}},
        {S("RT-SUBASSY"), S("Subassembly"), 1, S("Washed parts, pressed bearings, assembled and tested."),
         {S("WASH"), S("PRESSF"), S("ASSY"), S("TEST")}},
        {S("RT-FINAL"), S("Final assembly"), 1, S("Final assembly, wiring, test and packing."),
         {S("ASSY"), S("WIRE"), S("TEST"), S("INSP"), S("PACK")}},
        {S("RT-COVER"), S("Welded painted cover"), 2, S("Alternative to RT-SHEET for covers with welded stiffeners."),
         {S("LASER"), S("BEND"), S("WELD"), S("PAINT"), S("INSP")}},
        {S("RT-REWORK"), S("Rework of rejected parts"), 3, S("Inspect, rework and inspect again."),
         {S("INSP"), S("GRIND"), S("WASH"), S("INSP")}},
    };
    return list;
}

// Twelve equipment types, and each machine below names one of these codes; some of them, such as
// SAW and MILL, are also operation codes but sit in a separate list.
const std::vector<CodeName>& equipmentTypes()
{
    static const std::vector<CodeName> list{
        {S("SAW"), S("Saws")},          {S("LATHE"), S("Lathes")},         {S("GRINDER"), S("Grinding machines")},
        {S("MILL"), S("Machining centres")}, {S("DRILL"), S("Drilling machines")}, {S("LASER"), S("Laser cutters")},
        {S("PRESS"), S("Presses")},     {S("WELDER"), S("Welding equipment")}, {S("ROBOT"), S("Robots")},
        {S("PLANT"), S("Surface treatment plant")}, {S("BENCH"), S("Work and test benches")},
        {S("CMM"), S("Measuring machines")},
    };
    return list;
}

// Four locations; every machine stands in one of them.
const std::vector<CodeName>& locations()
{
    static const std::vector<CodeName> list{
        {S("HALL-A"), S("Hall A - Machining")},
        {S("HALL-B"), S("Hall B - Fabrication and surface treatment")},
        {S("HALL-C"), S("Hall C - Assembly")},
        {S("LAB"), S("Measuring room")},
    };
    return list;
}

// Twenty-five machines, each naming its work centre, equipment type and location by code and
// ending with its active flag. activeMachinesOf() keeps the active machines of one work centre in
// list order. Since DRILL-01 and CMM-01 are inactive, WC-MILL gives MILL-01, MILL-02 and MILL-03,
// and WC-QC gives TEST-01 only. Every work centre still has at least one active machine.
const std::vector<Machine>& machines()
{
    static const std::vector<Machine> list{
        {S("SAW-01"), S("Band saw BS-460"), S("saw"), S("WC-SAW"), S("SAW"), S("HALL-B"), S("BS-460"), 2012, S("Hartmann Sägetechnik"), true},
        {S("SAW-02"), S("Circular cold saw CS-350"), S("saw"), S("WC-SAW"), S("SAW"), S("HALL-B"), S("CS-350"), 2018, S("Hartmann Sägetechnik"), true},
        {S("LATHE-01"), S("CNC lathe TL-250"), S("lathe"), S("WC-TURN"), S("LATHE"), S("HALL-A"), S("TL-250"), 2015, S("Nordwerk Maschinen"), true},
        {S("LATHE-02"), S("CNC lathe TL-250"), S("lathe"), S("WC-TURN"), S("LATHE"), S("HALL-A"), S("TL-250"), 2016, S("Nordwerk Maschinen"), true},
        {S("LATHE-03"), S("CNC lathe with bar feeder TL-400"), S("lathe"), S("WC-TURN"), S("LATHE"), S("HALL-A"), S("TL-400"), 2021, S("Nordwerk Maschinen"), true},
        {S("GRIND-01"), S("Cylindrical grinder CG-500"), S("lathe"), S("WC-TURN"), S("GRINDER"), S("HALL-A"), S("CG-500"), 2010, S("Precisa Schleiftechnik"), true},
        {S("MILL-01"), S("Vertical machining centre VM-850"), S("mill"), S("WC-MILL"), S("MILL"), S("HALL-A"), S("VM-850"), 2014, S("Falkner CNC"), true},
        {S("MILL-02"), S("Vertical machining centre VM-850"), S("mill"), S("WC-MILL"), S("MILL"), S("HALL-A"), S("VM-850"), 2019, S("Falkner CNC"), true},
        {S("MILL-03"), S("5-axis machining centre HM-500"), S("mill"), S("WC-MILL"), S("MILL"), S("HALL-A"), S("HM-500"), 2022, S("Falkner CNC"), true},
        {S("DRILL-01"), S("Radial drilling machine RD-1200"), S("drill"), S("WC-MILL"), S("DRILL"), S("HALL-A"), S("RD-1200"), 2004, S("Bohrwerk Lenz"), false},
        {S("LASER-01"), S("Fibre laser cutter FL-3015"), S("laser"), S("WC-SHEET"), S("LASER"), S("HALL-B"), S("FL-3015"), 2020, S("Lumatec Systems"), true},
        {S("BEND-01"), S("Press brake PB-135"), S("press"), S("WC-SHEET"), S("PRESS"), S("HALL-B"), S("PB-135"), 2017, S("Kantwerk"), true},
        {S("BEND-02"), S("Press brake PB-80"), S("press"), S("WC-SHEET"), S("PRESS"), S("HALL-B"), S("PB-80"), 2009, S("Kantwerk"), true},
        {S("PUNCH-01"), S("Turret punch press TP-30"), S("press"), S("WC-SHEET"), S("PRESS"), S("HALL-B"), S("TP-30"), 2011, S("Kantwerk"), true},
        {S("WELD-01"), S("MIG welding cell 1"), S("welder"), S("WC-WELD"), S("WELDER"), S("HALL-B"), S("MIG-400"), 2016, S("Arcon Schweißtechnik"), true},
        {S("WELD-02"), S("MIG welding cell 2"), S("welder"), S("WC-WELD"), S("WELDER"), S("HALL-B"), S("MIG-400"), 2016, S("Arcon Schweißtechnik"), true},
        {S("WELD-03"), S("Welding robot WR-6"), S("robot"), S("WC-WELD"), S("ROBOT"), S("HALL-B"), S("WR-6"), 2023, S("Arcon Schweißtechnik"), true},
        {S("BLAST-01"), S("Shot blasting cabinet SB-1"), S("cabinet"), S("WC-PAINT"), S("PLANT"), S("HALL-B"), S("SB-1"), 2013, S("Surfa Anlagenbau"), true},
        {S("WASH-01"), S("Parts washer PW-800"), S("cabinet"), S("WC-PAINT"), S("PLANT"), S("HALL-B"), S("PW-800"), 2018, S("Surfa Anlagenbau"), true},
        {S("PAINT-01"), S("Powder coating booth PC-2"), S("cabinet"), S("WC-PAINT"), S("PLANT"), S("HALL-B"), S("PC-2"), 2015, S("Surfa Anlagenbau"), true},
        {S("OVEN-01"), S("Curing oven CO-200"), S("cabinet"), S("WC-PAINT"), S("PLANT"), S("HALL-B"), S("CO-200"), 2015, S("Surfa Anlagenbau"), true},
        {S("PRESS-01"), S("Hydraulic press HP-20"), S("press"), S("WC-ASSY"), S("PRESS"), S("HALL-C"), S("HP-20"), 2008, S("Kantwerk"), true},
        {S("ASSY-01"), S("Assembly station A"), S("bench"), S("WC-ASSY"), S("BENCH"), S("HALL-C"), S("AS-1"), 2019, S("Werkbank Müller"), true},
        {S("TEST-01"), S("Test bench TB-4"), S("bench"), S("WC-QC"), S("BENCH"), S("HALL-C"), S("TB-4"), 2020, S("Prüftechnik Weber"), true},
        {S("CMM-01"), S("Coordinate measuring machine CM-700"), S("cmm"), S("WC-QC"), S("CMM"), S("LAB"), S("CM-700"), 2017, S("Metrona"), false},
    };
    return list;
}

// Six departments; positions name them by code.
const std::vector<CodeName>& departments()
{
    static const std::vector<CodeName> list{
        {S("PRD"), S("Production")}, {S("MNT"), S("Maintenance")}, {S("QA"), S("Quality Assurance")},
        {S("ENG"), S("Engineering")}, {S("LOG"), S("Logistics")},  {S("ADM"), S("Administration")},
    };
    return list;
}

// Eleven positions numbered 1 to 11 in list order, each with a department code from departments();
// all six departments are used.
const std::vector<Position>& positions()
{
    static const std::vector<Position> list{
        {1, S("Plant Manager"), S("ADM"), 1},          {2, S("Production Manager"), S("PRD"), 1},
        {3, S("Foreman"), S("PRD"), 3},                {4, S("CNC Operator"), S("PRD"), 8},
        {5, S("Welder"), S("PRD"), 5},                 {6, S("Assembler"), S("PRD"), 8},
        {7, S("Painter"), S("PRD"), 2},                {8, S("Quality Inspector"), S("QA"), 4},
        {9, S("Maintenance Technician"), S("MNT"), 3}, {10, S("Manufacturing Engineer"), S("ENG"), 3},
        {11, S("Warehouse Clerk"), S("LOG"), 2},
    };
    return list;
}

// Forty first names.
const QStringList& firstNames()
{
    static const QStringList list{
        S("Anna"),   S("Ben"),     S("Clara"), S("David"),  S("Elena"),  S("Felix"),  S("Greta"),  S("Hannes"),
        S("Ida"),    S("Jonas"),   S("Karin"), S("Lukas"),  S("Maria"),  S("Niklas"), S("Olga"),   S("Paul"),
        S("Rita"),   S("Stefan"),  S("Tanja"), S("Uwe"),    S("Vera"),   S("Walter"), S("Yvonne"), S("Zoran"),
        S("Aylin"),  S("Bernd"),   S("Carla"), S("Dieter"), S("Emre"),   S("Frank"),  S("Gisela"), S("Heiko"),
        S("Irina"),  S("Jan"),     S("Katja"), S("Lars"),   S("Mehmet"), S("Nadine"), S("Oskar"),  S("Petra"),
    };
    return list;
}

// Forty last names, some with letters outside ASCII that rely on S() reading UTF-8.
const QStringList& lastNames()
{
    static const QStringList list{
        S("Becker"),  S("Schmidt"), S("Wagner"),  S("Hoffmann"), S("Keller"),  S("Brandt"),  S("Vogel"),
        S("Krüger"),  S("Lang"),    S("Berger"),  S("Fischer"),  S("Meier"),   S("Roth"),    S("Schulz"),
        S("Neumann"), S("Kaya"),    S("Petrović"), S("Novak"),   S("Horvat"),  S("Wolf"),    S("Jung"),
        S("Hahn"),    S("Arnold"),  S("Franke"),  S("Lorenz"),   S("Sommer"),  S("Yilmaz"),  S("Kowalski"),
        S("Graf"),    S("Busch"),   S("Peters"),  S("Simon"),    S("Engel"),   S("Weiß"),    S("Haas"),
        S("Seidel"),  S("Ludwig"),  S("Kraft"),   S("Winter"),   S("Frey"),
    };
    return list;
}

// Ten defect codes, unique within the list; MAT also appears among the breakdown codes and ASSY
// among the operations, each in its own list.
const std::vector<CodeName>& defects()
{
    static const std::vector<CodeName> list{
        {S("DIM"), S("Dimension out of tolerance")}, {S("SURF"), S("Surface scratch or dent")},
        {S("BURR"), S("Burr not removed")},          {S("THREAD"), S("Thread damaged")},
        {S("WELDP"), S("Weld porosity")},            {S("WELDC"), S("Weld crack")},
        {S("COAT"), S("Coating defect")},            {S("MAT"), S("Material defect")},
        {S("ASSY"), S("Assembly error")},            {S("LEAK"), S("Leak at pressure test")},
    };
    return list;
}

// Ten breakdown codes, unique within the list.
const std::vector<CodeName>& breakdowns()
{
    static const std::vector<CodeName> list{
        {S("MECH"), S("Mechanical failure")},   {S("ELEC"), S("Electrical failure")},
        {S("HYDR"), S("Hydraulic failure")},    {S("TOOL"), S("Tool breakage")},
        {S("SETUP"), S("Setup and changeover")}, {S("MAT"), S("Waiting for material")},
        {S("QHOLD"), S("Quality hold")},        {S("PM"), S("Planned maintenance")},
        {S("POWER"), S("Power outage")},        {S("OPER"), S("No operator available")},
    };
    return list;
}

// Twelve titles; two of them carry the signs ° and %.
const QStringList& flexibleFieldTitles()
{
    static const QStringList list{S("Batch No"),   S("Material Lot"), S("Temperature °C"), S("Humidity %"),
                                  S("Tool No"),    S("Program No"),   S("Inspector"),      S("Gauge No"),
                                  S("Shift Leader"), S("Customer Ref"), S("Pallet No"),    S("Remark")};
    return list;
}

// Twenty names, two sizes of each of ten products, all in PCS: index 2k is size 40 of base k and
// index 2k + 1 is size 63, so index 3 is "Gear Pump Size 63".
const PartFamily& finishedGoods()
{
    static const PartFamily family{
        S("FG"), 1, 1, S("A"), 15.0,
        sized({S("Hydraulic Power Unit"), S("Gear Pump"), S("Conveyor Drive"), S("Pneumatic Cylinder"),
               S("Lifting Table"), S("Mixer Drive"), S("Rotary Indexer"), S("Linear Actuator"), S("Worm Gearbox"),
               S("Spindle Unit")},
              {S("Size 40"), S("Size 63")}, S("PCS"))};
    return family;
}

// Thirty names, fifteen assemblies in two sizes each, all in PCS.
const PartFamily& subassemblies()
{
    static const PartFamily family{
        S("SA"), 2, 1, S("B"), 6.0,
        sized({S("Motor Mount Assembly"), S("Drive Shaft Assembly"), S("Pump Housing Assembly"), S("Cover Assembly"),
               S("Base Frame Assembly"), S("Bearing Block Assembly"), S("Gear Set"), S("Valve Block Assembly"),
               S("Control Box Assembly"), S("Cylinder Tube Assembly"), S("Piston Assembly"), S("Guard Assembly"),
               S("Coupling Assembly"), S("Tank Assembly"), S("Table Top Assembly")},
              {S("Size 40"), S("Size 63")}, S("PCS"))};
    return family;
}

// Forty names, ten components in four sizes each, with one routing code per base shared by its
// four sizes. Index 9 is base 9 / 4 = 2, "Housing", in size 40 (9 mod 4 = 1), and gets RT-HOUSING.
// Drive Shaft, Bushing and Piston Rod all use RT-SHAFT, while Bracket and Side Panel use RT-SHEET.
const PartFamily& madeComponents()
{
    static const PartFamily family{
        S("CP"), 3, 1, S("B"), 4.0,
        sized({S("Drive Shaft"), S("Flange"), S("Housing"), S("Gear Wheel"), S("Bracket"), S("Cover Plate"),
               S("Bushing"), S("Base Frame"), S("Piston Rod"), S("Side Panel")},
              {S("30"), S("40"), S("50"), S("63")}, S("PCS"),
              {S("RT-SHAFT"), S("RT-FLANGE"), S("RT-HOUSING"), S("RT-GEAR"), S("RT-SHEET"), S("RT-COVER"),
               S("RT-SHAFT"), S("RT-FRAME"), S("RT-SHAFT"), S("RT-SHEET")})};
    return family;
}

const PartFamily& boughtComponents()
{
    static const PartFamily family{
        S("PP"), 4, 2, S("B"), 10.0,
        [] {
            std::vector<PartName> names;
            const QStringList items{
                S("Ball bearing 6204-2RS"), S("Ball bearing 6305-2RS"), S("Taper roller bearing 30206"),
                S("Shaft seal 30x47x7"),    S("Shaft seal 40x62x8"),    S("O-ring 40x3 NBR"),
                S("O-ring 63x3 NBR"),       S("Electric motor 1.5 kW"), S("Electric motor 4 kW"),
                S("Electric motor 7.5 kW"), S("Gear motor 0.75 kW"),    S("Proximity sensor M12"),
                S("Pressure switch 0-250 bar"), S("Terminal box IP65"), S("Directional valve NG6"),
                S("Directional valve NG10"), S("Pressure relief valve"), S("Hose assembly DN10"),
                S("Hose assembly DN16"),    S("Oil filter 25 µm"),      S("Oil level gauge"),
                S("Coupling spider 28"),    S("Coupling spider 38"),    S("Parallel key 8x7x40"),
                S("Circlip DIN 471 30"),    S("Circlip DIN 472 62"),    S("Rubber foot M10"),
                S("Type plate"),            S("Cable gland M20"),       S("Handle 120 mm")};
            for (const QString& item : items) {
                names.push_back({item, S("PCS"), {}});
            }
            return names;
        }()};
    return family;
}

// Sixty names from fifteen groups, each group with its own unit: bars, tubes and cable in M,
// sheets, plates and gasket sheet in M2, blanks, coating and wire in KG, oils and fluids in L, and
// crates in PCS. It is the largest family, and its 60 names keep the stock numbers of one block
// below 100.
const PartFamily& rawMaterials()
{
    static const PartFamily family{
        S("RM"), 5, 2, S("C"), 8.0,
        [] {
            std::vector<PartName> names;
            const auto add = [&names](const std::vector<PartName>& more) {
                names.insert(names.end(), more.begin(), more.end());
            };
            add(sized({S("Steel bar C45 Ø")}, {S("20"), S("30"), S("40"), S("50"), S("60"), S("70"), S("80"), S("100")}, S("M")));
            add(sized({S("Stainless bar 1.4305 Ø")}, {S("20"), S("30"), S("40"), S("50"), S("60")}, S("M")));
            add(sized({S("Aluminium bar AlMgSi1 Ø")}, {S("30"), S("50"), S("80"), S("100")}, S("M")));
            add(sized({S("Steel sheet S235")}, {S("1.5 mm"), S("2 mm"), S("3 mm"), S("4 mm"), S("5 mm"), S("8 mm")}, S("M2")));
            add(sized({S("Stainless sheet 1.4301")}, {S("1 mm"), S("1.5 mm"), S("2 mm"), S("3 mm")}, S("M2")));
            add(sized({S("Aluminium plate AlMg3")}, {S("5 mm"), S("10 mm"), S("20 mm")}, S("M2")));
            // Eight shapes in the one size S235, so every one of these names ends in " S235".
            add(sized({S("Steel tube 60x5"), S("Steel tube 80x6"), S("Square tube 40x40x3"), S("Square tube 60x60x4"),
                       S("Rectangular tube 80x40x3"), S("Flat bar 50x10"), S("Flat bar 80x12"), S("Angle 50x50x5")},
                      {S("S235")}, S("M")));
            add(sized({S("Cast iron blank GG25")}, {S("small"), S("medium"), S("large")}, S("KG")));
            add(sized({S("Powder coating RAL")}, {S("7035"), S("5010"), S("9005"), S("3000")}, S("KG")));
            add(sized({S("Welding wire SG2")}, {S("0.8 mm"), S("1.0 mm"), S("1.2 mm")}, S("KG")));
            add(sized({S("Hydraulic oil HLP")}, {S("32"), S("46")}, S("L")));
            // Three products sharing the one size "20 l".
            add(sized({S("Cutting fluid"), S("Anti-corrosion oil"), S("Grease EP2")}, {S("20 l")}, S("L")));
            add(sized({S("Gasket sheet")}, {S("0.5 mm"), S("1 mm"), S("2 mm")}, S("M2")));
            add(sized({S("Cable H07RN-F")}, {S("3G1.5"), S("4G2.5")}, S("M")));
            add(sized({S("Packing crate")}, {S("800x600"), S("1200x800")}, S("PCS")));
            return names;
        }()};
    return family;
}

// Twenty fasteners: five bolts, four screws, four nuts, four washer sizes counted in BOX and three
// dowel pins, with all but the washers in PCS.
const PartFamily& hardware()
{
    static const PartFamily family{
        S("HW"), 5, 2, S("C"), 3.0,
        [] {
            // Starts from the bolts and appends the other groups after them, so the bolts take
            // indices 0 to 4.
            std::vector<PartName> names = sized({S("Hex bolt ISO 4017")}, {S("M6x20"), S("M8x30"), S("M10x40"), S("M12x50"), S("M16x60")}, S("PCS"));
            const auto more = [&names](const std::vector<PartName>& extra) { names.insert(names.end(), extra.begin(), extra.end()); };
            more(sized({S("Socket screw ISO 4762")}, {S("M5x16"), S("M6x25"), S("M8x35"), S("M10x45")}, S("PCS")));
            more(sized({S("Hex nut ISO 4032")}, {S("M6"), S("M8"), S("M10"), S("M12")}, S("PCS")));
            more(sized({S("Washer ISO 7089")}, {S("6"), S("8"), S("10"), S("12")}, S("BOX")));
            more(sized({S("Dowel pin ISO 8734")}, {S("6x24"), S("8x30"), S("10x40")}, S("PCS")));
            return names;
        }()};
    return family;
}

} // namespace torvel::DemoCatalog
