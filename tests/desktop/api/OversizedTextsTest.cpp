// Answers whose texts are far longer than their fields hold, as a damaged or
// hostile peer could send them within the frame limit: each text reaches its
// entity within its field's bound, with a log line.
#include "../HandlerFixture.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <string>

using namespace zorvan_desktopclient;

namespace {

// Sends answers with texts of 100000 characters and checks that each receiving field holds exactly
// its bound and that a log line names the field. Qt's message handler is a plain function without
// a context argument, so the log lines reach the current TextLines object through this global
// pointer. A table drives the bound checks, pairing each JSON template with a function that reads
// the field back, and a second test covers a cut that would fall inside a surrogate pair.
QStringList* oversizedTextLines = nullptr;

void keepOversizedTextLine(QtMsgType, const QMessageLogContext&, const QString& message)
{
    // Without a live TextLines the message is ignored. This also covers the moment in the
    // constructor when the handler is installed but the pointer is not yet set.
    if (oversizedTextLines != nullptr)
        oversizedTextLines->append(message);
}

// Every Qt message while it exists.
struct TextLines {
    // `lines` is declared before `previous` and so is constructed before the handler goes in. Use
    // one object at a time: the destructor sets the pointer to null, not back to an earlier
    // object.
    TextLines() : previous(qInstallMessageHandler(&keepOversizedTextLine)) { oversizedTextLines = &lines; }
    ~TextLines()
    {
        // The handler is put back and the pointer cleared before the members are destroyed, so no
        // message is appended to a dead list.
        qInstallMessageHandler(previous);
        oversizedTextLines = nullptr;
    }
    bool contain(const QString& text) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.contains(text); });
    }
    QStringList lines;
    QtMessageHandler previous;
};

// `json` with each '#' replaced by `text`.
std::string withText(const char* json, const std::string& text)
{
    std::string out = json;
    // The search continues behind the inserted text, so a '#' within `text` is left alone and a
    // huge text is not scanned again for each replacement.
    for (auto at = out.find('#'); at != std::string::npos; at = out.find('#', at + text.size()))
        out.replace(at, 1, text);
    return out;
}

} // namespace

class OversizedTexts : public HandlerFixture {
protected:
    OversizedTexts()
    {
        // The firmware answers name a port that has a resource.
        auto resource = context.build<KeyAssignmentResource>();
        // The firmware case sends portIndex 1, which is held as 2, the index that firmware() looks
        // for.
        resource->setKeyAssignmentIndex(2);
    }

    IntercomDevice* discovered() const
    {
        const auto& list = alias<ApplicationState>("appState")->availableIntercoms()->list();
        // Takes the last entry because several table cases each announce a device, and the one
        // just received is expected at the end of the list.
        return list.isEmpty() ? nullptr : list.last().data();
    }
    IntercomFrameModel* frame() const
    {
        const auto& list = alias<ApplicationState>("appState")->intercomFrameModels()->list();
        return list.isEmpty() ? nullptr : list.first().data();
    }
    KeyPanelFirmware* firmware() const
    {
        return context.find<KeyPanelFirmware>([](KeyPanelFirmware* f) { return f->portIndex() == 2; });
    }
};

TEST_F(OversizedTexts, EachTextReachesItsEntityWithinItsFieldsBound)
{
    struct Case {
        const char* name;
        const char* json;  // '#' is the oversized text
        // Called only after the answer was received, since the discovered device, the frame and
        // the firmware entity come from that answer.
        std::function<QString()> held;
        // In UTF-16 units, as QString::size() counts. Where `held` joins two fields this is the
        // sum of both: name and description, 64 each in the connect cases, give 128. The 600 and
        // 256 further down are sums as well.
        qsizetype bound;
        const char* line;
    };
    const Case cases[] = {
        {"connect answer's partner address",
         R"({"messageType":29,"status":4,"data":{"intercomName":"MAIN","partnerIp":"#","ipAddress":"10.0.0.8","portCount":64}})",
         [this] { return active()->ipPartner(); }, 300, "IntercomDevice.ipPartner: a text of"},
        {"connect answer's address",
         R"({"messageType":29,"status":4,"data":{"intercomName":"MAIN","ipAddress":"#"}})",
         [this] { return active()->ipAddress(); }, 300, "IntercomDevice.ipAddress: a text of"},
        {"connect answer's intercom name",
         R"({"messageType":29,"status":4,"data":{"intercomName":"#","ipAddress":"10.0.0.8"}})",
         [this] { return active()->deviceName(); }, 64, "IntercomDevice.deviceName: a text of"},
        {"connect answer's description",
         R"({"messageType":29,"status":4,"data":{"intercomDescription":"#","ipAddress":"10.0.0.8"}})",
         [this] { return active()->description(); }, 64, "IntercomDevice.description: a text of"},
        {"discovered intercom's partner address",
         R"({"messageType":12,"detectedDevices":[{"ipAddress":"10.0.0.1","name":"A","ipPartner":"#","supported":true}]})",
         [this] { return discovered()->ipPartner(); }, 300, "IntercomDevice.ipPartner: a text of"},
        {"discovered intercom's address",
         R"({"messageType":12,"detectedDevices":[{"ipAddress":"#","name":"A","supported":true}]})",
         [this] { return discovered()->connectionString(); }, 300, "IntercomDevice.connectionString: a text of"},
        {"discovered intercom's name and description",
         R"({"messageType":12,"detectedDevices":[{"ipAddress":"10.0.0.2","name":"#","description":"#","supported":true}]})",
         [this] { return discovered()->deviceName() + discovered()->description(); }, 128,
         "IntercomDevice.description: a text of"},
        {"bridge's failure text", R"({"messageType":14,"status":3,"errorMessage":"#"})",
         [this] { return vs()->bridgeMessageText(); }, 4096, "VisualStateModel.bridgeMessageText: a text of"},
        {"bridge's version", R"({"messageType":37,"applicationVersion":"#","brimbleAPIVersion":"7"})",
         [this] { return app()->bridgeVersionString(); }, 128, "ApplicationModel.bridgeVersionString: a text of"},
        {"talk colour", R"({"messageType":101,"intercomColors":{"systemColors":{"talkActiveColor":"#"}}})",
         [this] { return alias<IntercomColors>("intercomColors")->talkStateColor(); }, 128,
         "IntercomColors.talkStateColor: a text of"},
        {"frame's address and MAC",
         R"({"messageType":87,"frameMapping":{"frames":[{"frameIndex":0,"type":1,"portCount":8,"frameIP":"#","frameMAC":"#"}]}})",
         [this] { return frame()->connectionString() + frame()->macAddress(); }, 600,
         "IntercomFrameModel.macAddress: a text of"},
        {"keypanel's firmware and model",
         R"({"messageType":98,"ports":[{"portIndex":1,"firmwareVersion":"#","keyPanelInfo":[{"keypanelIndex":0,"detectedKeypanelTypeText":"#"}]}]})",
         [this] { return firmware()->firmwareVersion() + firmware()->keyPanelTypeAsString(); }, 256,
         "KeyPanelFirmware.keyPanelTypeAsString: a text of"},
    };
    // Far above the largest bound in the table, 4096. A digit needs no JSON escaping and is one
    // byte in UTF-8 and one unit in UTF-16, so lengths compare directly.
    const std::string huge(100000, '7');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case and before receive(), so a line logged by an earlier case
        // cannot satisfy this one. Two cases expect the same IntercomDevice.ipPartner line, for
        // example.
        TextLines lines;
        ASSERT_TRUE(receive(withText(c.json, huge)));
        const QString held = c.held();
        EXPECT_EQ(held.size(), c.bound);
        // Together with the size check this shows that the field holds nothing but the sent text,
        // with no ellipsis or other mark added at the cut.
        EXPECT_EQ(held.count(QLatin1Char('7')), c.bound);
        // A failure prints the collected lines, limited to 2000 characters because a log line may
        // be long.
        EXPECT_TRUE(lines.contain(QString::fromLatin1(c.line))) << lines.lines.join('\n').left(2000).toStdString();
    }
}

// A cut never leaves half of a character outside the Basic Multilingual Plane.
TEST_F(OversizedTexts, ACutKeepsWholeCharacters)
{
    // With a bound of 64 units, the 63 letters leave room for one more, but the next character
    // needs two. Cutting at 64 would keep only its high surrogate, so the whole character has to
    // go and 63 units remain.
    std::string name(63, 'n');
    for (int i = 0; i < 100; ++i)
        name += "\xF0\x9F\x8E\xA4";  // U+1F3A4, two UTF-16 units
    ASSERT_TRUE(receive(withText(R"({"messageType":29,"status":4,"data":{"intercomName":"#","ipAddress":"10.0.0.8"}})", name)));
    EXPECT_TRUE(active()->deviceName() == QString(63, QLatin1Char('n'))) << active()->deviceName().size();
}
