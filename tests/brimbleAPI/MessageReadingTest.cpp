// Filled messages read back exactly, and documents of the wrong shape, pushed
// through the factory for every type, read with the defaults and never throw.

#include "MessageTestSupport.h"
#include "messages/Messages.h"

#include <gtest/gtest.h>

using namespace BrimbleMessages;
using namespace MessageTest;

namespace {

// Filled messages in the form the library writes them: reading and writing
// again must give the same text, twice.
const char* const kSamples[] = {
    R"({"messageType":1,"portIndex":12,"requestId":7})",
    R"({"messageType":2,"resource":[{"alphas":{"alpha4":"MIC1"},"matrixIndex":0,"nullified":false,"resourceIndex":3,"resourceType":0,"trunkedAlphas":null},{"alphas":null,"matrixIndex":1,"nullified":false,"resourceIndex":4,"resourceType":10,"trunkedAlphas":null}]})",
    R"({"messageType":3,"port":{"portIndex":5},"pendingPortChangeCount":2,"responseId":11})",
    R"({"messageType":5,"portIndex":3,"pageIndex":1,"key":{"keyIndex":4}})",
    R"({"messageType":7,"portIndex":2,"setupPageIndex":3,"key":[{"keyIndex":0},{"keyIndex":1}],"responseId":4})",
    R"({"messageType":9,"selectedAdapter":"eth0","adapters":{"eth0":"10.0.0.2","lo":"127.0.0.1"}})",
    R"({"messageType":10,"adapterName":"eth1","adapterIP":"192.0.2.4"})",
    R"({"messageType":14,"status":5,"errorMessage":"Connection issues, timeout reached."})",
    R"({"messageType":15,"force":true,"keyChanges":[{"key":{"keyIndex":2},"pageIndex":0,"pendingPageChangeCount":-1,"pendingPortChangeCount":-1,"portIndex":1}]})",
    R"({"messageType":16,"result":0,"pendingChangeCount":3,"warning":5})",
    R"({"messageType":17,"index":4,"type":8})",
    R"({"messageType":18,"fileContents":"AAEC/w==","forceASCIIToUppercase":true,"forceUnicodeToUppercase":false})",
    R"({"messageType":19,"result":1,"fileName":"names.xlsx","fileContents":"UEsDBA=="})",
    R"({"messageType":22,"undoAvailable":true})",
    R"({"messageType":26,"changes":{"change":[{"message":"Port 1 alpha"},{"message":""},{"message":"IFB 3 output"}]}})",
    R"({"messageType":27,"type":2,"resource":[{"matrixIndex":0,"resourceIndex":4,"resourceType":1},{"matrixIndex":0,"resourceIndex":9,"resourceType":2}]})",
    R"({"messageType":28,"intercomIP":"192.0.2.10"})",
    R"({"messageType":30,"status":2,"configStructureChanged":true,"capabilitiesChanged":false,"pendingChangesPresent":true})",
    R"({"messageType":32,"username":"admin","token":"AQID","clientLoginToken":"BAUG","intercomIP":"192.0.2.10"})",
    R"({"messageType":33,"isSecure":true,"username":"admin","password":"qUqP5cyxm6YcTAhz05Hph5gvu9M=","intercomIP":"192.0.2.10"})",
    R"({"messageType":34,"loginStatus":1,"intercomIP":""})",
    R"({"messageType":37,"applicationVersion":"1.3.0","brimbleAPIVersion":"0.80.1"})",
    R"({"messageType":43,"changeStatistics":{"nameEditorChangeCount":1,"pendingChangeCount":5},"status":1,"type":2,"resource":[{"matrixIndex":0,"resourceIndex":4,"resourceType":1}]})",
    R"({"messageType":46,"portIndex":2,"keyPanelIndex":1,"keyIndex":5,"direction":1,"active":true,"requestId":9})",
    R"({"messageType":47,"portIndex":2,"keyPanelIndex":1,"keyIndex":5,"direction":1,"result":1,"requestId":9})",
    R"({"messageType":52,"requestType":0,"requestId":2,"index":4})",
    R"({"messageType":53,"responseId":3,"pls":[{"index":1},{"index":2}]})",
    R"({"messageType":54,"requestType":1,"requestId":5})",
    R"({"messageType":57,"responseId":8,"specialMember":[{"index":0}]})",
    R"({"messageType":59,"responseId":1,"slml":[{"index":3}]})",
    R"({"messageType":62,"pl":{"index":7}})",
    R"({"messageType":68,"changeStatistics":{"nameEditorChangeCount":0,"pendingChangeCount":2},"result":1,"ifb":{"index":3},"pendingOutputPortChangeCount":4,"pendingOutputPortGainChangeCount":1})",
    R"({"messageType":70,"result":0,"intercomConfiguration":{"frameMapping":null,"options":null,"resourceCounts":null,"statistics":{"currentAllocated":1,"currentPoolSize":2,"flashAvailable":3,"flashUsage":4,"newPoolSize":5,"ramAvailable":6,"ramUsage":7}}})",
    R"({"messageType":74,"alphas":{"alpha4":"NODE"},"result":4})",
    R"({"messageType":82,"requestType":1,"requestId":9,"assignmentGroup":[{"index":2}]})",
    R"({"messageType":92,"frameMapping":{"redundancy":2}})",
    R"({"messageType":93,"frameMapping":null,"result":255})",
    R"({"messageType":98,"ports":[{"portIndex":1},{"portIndex":3}]})",
    R"({"messageType":102,"intercomColors":{"systemColors":{"listenActiveColor":"#00FF00"}}})",
    R"({"messageType":103,"requestId":4,"data":"aGVsbG8=","fileName":"show.cfg"})",
    R"({"messageType":106,"resource":{"alphas":null,"matrixIndex":0,"nullified":false,"resourceIndex":3,"resourceType":0,"trunkedAlphas":null}})",
    R"({"messageType":107,"resource":{"alphas":null,"matrixIndex":0,"nullified":false,"resourceIndex":3,"resourceType":0,"trunkedAlphas":null},"duplicate":[{"alphas":null,"matrixIndex":0,"nullified":false,"resourceIndex":8,"resourceType":0,"trunkedAlphas":null}]})",
    R"({"messageType":109,"requestId":4,"result":2,"data":"AAE="})",
    R"({"messageType":110,"requestId":6,"data":"AA==","fileName":"merge.cfg","forceMerge":true})",
    R"({"messageType":111,"requestId":6,"changeStatistics":{"nameEditorChangeCount":0,"pendingChangeCount":1},"result":1,"portChanges":[{"portIndex":2}],"agChanges":[{"index":1}]})",
    // Deeper records, including those with values read by the JSON library's own conversions.
    R"({"messageType":44,"port":{"firmwareVersion":"2.1","keyPanelInfo":[{"detectedKeypanelType":5,"detectedKeypanelTypeText":"Panel","keypanelIndex":0,"setupPageIndex":1}],"online":true,"pageCount":4,"portIndex":3}})",
    R"({"frameMapping":{"frames":[{"availableCloudConnectionTypes":[],"availableConnectionTypes":[],"frameIndex":0,"type":0}],"isBehindNat":true,"redundancy":2,"redundancyFailover":1,"redundancyFrames":[{"frameIndex":1}]},"messageType":96})",
    R"({"frameMapping":{"frames":[{"availableCloudConnectionTypes":[0],"availableConnectionTypes":[1,2],"frameIndex":0,"portAllocationTable":[{"portIndex":3}],"type":0}]},"messageType":89,"result":0})",
    R"({"keyPanel":{"alphaLength":3,"displayedStartingKeyIndex":0,"keyActivity":[{"keyIndex":1}],"keyCount":12,"keyPanelIndex":0,"portIndex":2},"messageType":41,"responseId":3})",
    R"({"keyChanges":[{"key":{"keyIndex":2,"label":"L","rxLatchDisabled":true,"txAssignments":[{"levelIndex":-1,"matrixIndex":-1,"resourceIndex":-1,"resourceType":255}]},"pageIndex":0,"portIndex":1}],"messageType":16,"pendingChangeCount":1,"result":0,"warning":0})",
    R"({"intercomConfiguration":{"flags":{"intercomType":0,"redundantAudio":false,"ringWiring":false,"testAudio":false},"frameMapping":{"redundancy":1},"options":{"keysPerPort":32},"resourceCounts":{"partyLineCount":4},"statistics":{"currentAllocated":0,"currentPoolSize":0,"flashAvailable":0,"flashUsage":0,"newPoolSize":0,"ramAvailable":0,"ramUsage":0}},"messageType":65})",
    R"({"messageType":60,"slml":{"index":2,"portMembers":[{"index":-1,"member":false}],"relays":[{"index":0,"relayMatrixIndex":-1,"relayResourceIndex":-1,"relayResourceType":255}]}})",
    R"({"ifb":{"dimLevel":5,"index":1,"inputPort":2,"listenPort":4,"outputGain":6,"outputPort":3,"remoteTally":{"isEnabled":true,"isSet":false}},"messageType":63})",
    R"({"messageType":61,"specialMember":{"ifbml":[{"index":2,"member":false}],"index":0,"listenSourceIndex":3,"remoteTally":{"isEnabled":true,"isSet":true}}})",
    R"({"assignmentGroup":{"index":1,"memberList":[{"delete":false,"matrixIndex":-1,"resourceIndex":1,"resourceType":255}]},"messageType":83})",
    R"({"messageType":62,"pl":{"index":1,"localTally":{"isEnabled":true,"isSet":false},"memberList":[{"index":-1}],"transientMemberList":[{"index":-1}]}})",
    R"({"detectedDevices":[{"availableSessions":2,"description":"D","deviceType":2,"frameCount":2,"frameId":1,"ipAddress":"192.0.2.3","ipPartner":"","isActive":true,"maxSessions":4,"name":"M","supported":false}],"messageType":12})",
    R"({"changeStatistics":{"nameEditorChangeCount":1,"pendingChangeCount":2},"messageType":49,"resourceChange":[{"changeResult":[{"param":1,"warning":0}],"pendingChangeCount":1,"resource":{"alphas":null,"matrixIndex":-1,"nullified":false,"resourceIndex":1,"resourceType":255,"trunkedAlphas":null}}],"result":0})",
};

TEST(ReceivedMessages, FilledMessagesReadBackExactly)
{
    for (const char* sample : kSamples) {
        const auto message = FromText(sample);
        ASSERT_NE(message, nullptr) << sample;
        EXPECT_EQ(Write(*message), Normal(sample)) << sample;
        EXPECT_EQ(Write(*message), Normal(sample)) << "second serialisation of " << sample;
    }
}

// The value under every top-level key replaced by each of these.
const char* const kWrongKinds[] = {"null", "2.5", "\"text\"", "[]", "[1,\"x\",null,{}]", "{}", "{\"a\":[1]}",
    "4294967296", "-1", "true", "1e300", "\"\\u0000\""};

// The whole document built for `type`: a sample where there is one, else the
// defaults of the class.
Json::Value BaseDocument(int type)
{
    for (const char* sample : kSamples) {
        Json::Value document = Parse(sample);
        if (document["messageType"].asInt() == type)
            return document;
    }
    Json::Value bare(Json::objectValue);
    bare["messageType"] = type;
    const auto message = MessageFactory::GetMessageObject(&bare);
    return message != nullptr ? *message->Serialize() : bare;
}

TEST(ReceivedMessages, EveryKeyOfTheWrongKindReadsAsMissing)
{
    for (int type = 0; type <= 112; ++type) {
        const Json::Value base = BaseDocument(type);
        for (const std::string& key : base.getMemberNames()) {
            if (key == "messageType")
                continue;
            Json::Value missing = base;
            missing.removeMember(key);
            const auto reference = MessageFactory::GetMessageObject(&missing);
            ASSERT_NE(reference, nullptr) << type << " " << key;
            const std::string expected = Write(*reference);

            for (const char* wrong : kWrongKinds) {
                Json::Value document = base;
                document[key] = Parse(wrong);
                std::shared_ptr<ZorvanMessage> message;
                ASSERT_NO_THROW(message = MessageFactory::GetMessageObject(&document)) << type << " " << key << wrong;
                ASSERT_NE(message, nullptr) << type << " " << key << "=" << wrong;
                const std::string written = Write(*message);
                // Values that no rule takes leave the member exactly as if the key were missing.
                if (std::string(wrong) == "null" || std::string(wrong) == "2.5" || std::string(wrong) == "1e300") {
                    EXPECT_EQ(written, expected) << type << " " << key << "=" << wrong;
                }
                // Whatever was taken is written in a form that reads back the same.
                const auto again = FromText(written);
                ASSERT_NE(again, nullptr);
                EXPECT_EQ(Write(*again), written) << type << " " << key << "=" << wrong;
            }
        }
    }
}

// Replaces the value at every depth of `value` in turn and calls `check`.
void ForEachNestedReplacement(Json::Value& root, Json::Value& value, const std::function<void()>& check)
{
    if (!value.isObject() && !value.isArray())
        return;
    if (value.isObject()) {
        for (const std::string& key : value.getMemberNames()) {
            if (&value == &root && key == "messageType")
                continue; // covered by MessageTypeOfTheWrongKindGivesNothing
            Json::Value saved = value[key];
            for (const char* wrong : kWrongKinds) {
                value[key] = Parse(wrong);
                check();
            }
            value[key] = saved;
            ForEachNestedReplacement(root, value[key], check);
        }
    } else {
        for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
            Json::Value saved = value[i];
            for (const char* wrong : kWrongKinds) {
                value[i] = Parse(wrong);
                check();
            }
            value[i] = saved;
            ForEachNestedReplacement(root, value[i], check);
        }
    }
}

TEST(ReceivedMessages, NestedValuesOfTheWrongKindNeverThrow)
{
    for (const char* sample : kSamples) {
        Json::Value document = Parse(sample);
        ForEachNestedReplacement(document, document, [&] {
            std::shared_ptr<ZorvanMessage> message;
            ASSERT_NO_THROW(message = MessageFactory::GetMessageObject(&document)) << Compact(document);
            // Records read by the rules keep their defaults: the message is still built.
            ASSERT_NE(message, nullptr) << Compact(document);
            const std::string written = Write(*message);
            const auto again = FromText(written);
            ASSERT_NE(again, nullptr) << written;
            EXPECT_EQ(Write(*again), written) << Compact(document);
        });
    }
}

TEST(ReceivedMessages, TruncatedTextsNeverThrow)
{
    for (const char* sample : kSamples) {
        const std::string text = sample;
        for (std::size_t length = 0; length < text.size(); ++length) {
            Json::Value document;
            Json::CharReaderBuilder builder;
            std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
            std::string errors;
            const std::string prefix = text.substr(0, length);
            reader->parse(prefix.data(), prefix.data() + prefix.size(), &document, &errors);
            std::shared_ptr<ZorvanMessage> message;
            ASSERT_NO_THROW(message = MessageFactory::GetMessageObject(&document)) << prefix;
            if (message != nullptr) {
                EXPECT_NO_THROW(Write(*message)) << prefix;
            }
        }
    }
}

TEST(ReceivedMessages, MessageTypeOfTheWrongKindGivesNothing)
{
    for (int type = 0; type <= 112; ++type) {
        Json::Value document = BaseDocument(type);
        for (const char* wrong : {"null", "\"1\"", "2.5", "[1]", "{}", "113", "-1", "4294967297"}) {
            document["messageType"] = Parse(wrong);
            EXPECT_EQ(MessageFactory::GetMessageObject(&document), nullptr) << type << " " << wrong;
        }
    }
}

} // namespace
