// The reader's lookups of model records keep where the next record sits, as
// records come in index order; whatever the order, each index must get its
// own record, made once.
#include "file/ModelInterfaces.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace Kelto::File;
using IntercomDefinitions::FunctionType;

namespace {

// Each order is run on empty maps. The cases cover a remembered position that is right, too far
// on, or the very record asked for again.
const std::vector<std::vector<uint16_t>> kOrders = {
    {0, 1, 2, 3},          // in order
    {3, 2, 1, 0},          // backwards
    {1, 1, 2, 2, 1},       // repeats
    {0, 5, 1, 6, 2, 9, 7}, // gaps filled later
    {4, 0, 4, 5, 6, 0},    // back to the start
};

TEST(FileModelLookup, EveryOrderGivesEachIndexItsOwnRecord)
{
    for (const auto& order : kOrders) {
        // New maps and lookups for each order, so no position is carried over from the previous
        // one.
        Kelto::Model::FunctionListModel::FunctionMap functions;
        std::map<uint16_t, Kelto::Model::PortModel> ports;
        ISerializeFunctions names(FunctionType::Port);
        names.LinkFunctions(&functions);
        ISerializePorts records;
        // Records, pages and panels are linked to the same port map, so what one makes the others
        // must find.
        records.LinkEntities(&ports);
        ISerializeSetupPages pages;
        pages.LinkSetupPages(&ports);
        ISerializeKeypanels panels;
        panels.LinkKeypanels(&ports);
        for (const uint16_t index : order) {
            EXPECT_EQ(names.GetOrCreateFunction(index).GetIndex(), index);
            auto& port = records.GetOrCreate(index);
            EXPECT_EQ(port.GetFunctionIndex(), index);
            // Addresses are compared, not contents: an equal copy in another record would not
            // pass. A std::map doesn't move its entries on insertion, so `port` stays valid
            // meanwhile.
            const auto* page = &pages.GetOrCreate(index, 2);
            EXPECT_EQ(page, &port.pages.at(2));
            const auto* panel = &panels.GetOrCreate(index, 1);
            EXPECT_EQ(panel, &port.keypanels.at(1));
        }
        // The set drops repeats: {1, 1, 2, 2, 1} asks five times but may leave just two records.
        const std::set<uint16_t> indexes(order.begin(), order.end());
        EXPECT_EQ(functions.size(), indexes.size());
        EXPECT_EQ(ports.size(), indexes.size());
        for (const uint16_t index : indexes) {
            EXPECT_EQ(functions.at(index).GetIndex(), index);
            EXPECT_EQ(ports.at(index).GetFunctionIndex(), index);
        }
    }
}

// Relinking must drop the remembered position, which would otherwise still point into the old map.
TEST(FileModelLookup, ALookupLinkedToAnotherMapForgetsTheFirst)
{
    std::map<uint16_t, Kelto::Model::PortModel> first;
    std::map<uint16_t, Kelto::Model::PortModel> second;
    Kelto::Model::FunctionListModel::FunctionMap firstNames;
    Kelto::Model::FunctionListModel::FunctionMap secondNames;
    ISerializePorts records;
    ISerializeSetupPages pages;
    ISerializeFunctions names(FunctionType::Port);
    records.LinkEntities(&first);
    pages.LinkSetupPages(&first);
    names.LinkFunctions(&firstNames);
    records.GetOrCreate(3);
    records.GetOrCreate(4);
    pages.GetOrCreate(3, 0);
    names.GetOrCreateFunction(3);

    records.LinkEntities(&second);
    pages.LinkSetupPages(&second);
    names.LinkFunctions(&secondNames);
    // Index 4 was also the last one asked of the first map, so a kept position would return the
    // old record.
    const auto* port = &records.GetOrCreate(4);
    EXPECT_EQ(port, &second.at(4));
    // Record 3 doesn't exist in the second map yet; the pages lookup has to make it there.
    const auto* page = &pages.GetOrCreate(3, 0);
    EXPECT_EQ(page, &second.at(3).pages.at(0));
    const auto* name = &names.GetOrCreateFunction(4);
    EXPECT_EQ(name, &secondNames.at(4));
    // Still records 3 and 4 from before the relinking: nothing was added to the old map.
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(firstNames.size(), 1u);
}

} // namespace
