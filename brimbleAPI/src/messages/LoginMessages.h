#pragma once

#include "Enumerations.h"
#include "ZorvanMessage.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace BrimbleMessages {

// Login to an intercom. The password field holds Base64 text: a scrambled copy
// of the password (plain login) or a SHA-1 digest (secure login).
class LoginRequest : public ZorvanMessage {
public:
    explicit LoginRequest(bool isSecure = false);
    ORVEL_MESSAGE_IO_DECL(LoginRequest)

    std::string GetUsername() const { return username_; }
    void SetUsername(std::string_view username) { username_ = username; }
    std::string GetIntercomIP() const { return intercomIP_; }
    void SetIntercomIP(std::string_view address) { intercomIP_ = address; }
    bool GetIsSecure() const { return isSecure_; }
    void SetIsSecure(bool isSecure) { isSecure_ = isSecure; }

    // The Base64 text of the password field.
    std::string GetPassword() const { return password_; }
    // Plain form: the password scrambled over a random pad. No effect on a secure request.
    void SetPassword(const std::string& password);
    // Secure form: SHA-1 over the user name, the decoded client login token, the
    // password and the decoded login token. No effect on a plain request.
    void SetPassword(const std::string& username, const std::string& loginToken,
        const std::string& clientLoginToken, const std::string& password);
    // The bytes behind the password field (80 for the plain form, 20 for the secure one).
    std::vector<unsigned char> GetDecodedPassword() const;

    // The key shared with the intercoms that undo the plain form's scramble.
    // Settings may replace the built-in default.
    static uint32_t GetScrambleKey();
    static void SetScrambleKey(uint32_t key);

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("isSecure", self.isSecure_);
        visit("username", self.username_);
        visit("password", self.password_);
        visit("intercomIP", self.intercomIP_);
    }

    std::string username_;
    std::string password_;
    std::string intercomIP_;
    bool isSecure_ = false;
};

// For log lines: never shows the password field.
std::ostream& operator<<(std::ostream& os, const LoginRequest& request);

class LoginResponse : public ZorvanMessage {
public:
    LoginResponse();
    ORVEL_MESSAGE_IO_DECL(LoginResponse)

    BrimbleAPI::AuthStatus GetLoginStatus() const { return loginStatus_; }
    void SetLoginStatus(BrimbleAPI::AuthStatus status) { loginStatus_ = status; }
    std::string GetIntercomIP() const { return intercomIP_; }
    void SetIntercomIP(std::string_view address) { intercomIP_ = address; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("loginStatus", self.loginStatus_);
        visit("intercomIP", self.intercomIP_);
    }

    BrimbleAPI::AuthStatus loginStatus_ = static_cast<BrimbleAPI::AuthStatus>(0);
    std::string intercomIP_;
};

// The generic status and error answer.
class MessageResponse : public ZorvanMessage {
public:
    MessageResponse();
    MessageResponse(BrimbleAPI::MessageStatus status, std::string_view errorMessage);
    ORVEL_MESSAGE_IO_DECL(MessageResponse)

    BrimbleAPI::MessageStatus GetStatus() const { return status_; }
    void SetStatus(BrimbleAPI::MessageStatus status) { status_ = status; }
    std::string GetErrorMessage() const { return errorMessage_; }
    void SetErrorMessage(std::string_view text) { errorMessage_ = text; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("status", self.status_);
        visit("errorMessage", self.errorMessage_);
    }

    BrimbleAPI::MessageStatus status_ = static_cast<BrimbleAPI::MessageStatus>(0);
    std::string errorMessage_;
};

// The sender's application version and the version of its API library.
class EndpointInformationResponse : public ZorvanMessage {
public:
    EndpointInformationResponse();
    ORVEL_MESSAGE_IO_DECL(EndpointInformationResponse)

    std::string GetApplicationVersion() const { return applicationVersion_; }
    void SetApplicationVersion(std::string_view version) { applicationVersion_ = version; }
    std::string GetBrimbleAPIVersion() const { return brimbleAPIVersion_; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("applicationVersion", self.applicationVersion_);
        visit("brimbleAPIVersion", self.brimbleAPIVersion_);
    }

    std::string applicationVersion_;
    std::string brimbleAPIVersion_;
};

// Ends the updates of one item (see UnsubscribeType).
class UnsubscribeRequest : public ZorvanMessage {
public:
    UnsubscribeRequest(int index, BrimbleAPI::UnsubscribeType type);
    ORVEL_MESSAGE_IO_DECL(UnsubscribeRequest)

    int GetIndex() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    BrimbleAPI::UnsubscribeType GetType() const { return type_; }
    void SetType(BrimbleAPI::UnsubscribeType type) { type_ = type; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("index", self.index_);
        visit("type", self.type_);
    }

    int index_ = -1;
    BrimbleAPI::UnsubscribeType type_ = static_cast<BrimbleAPI::UnsubscribeType>(255);
};

// Whether a further undo step is available.
class UndoResponse : public ZorvanMessage {
public:
    UndoResponse();
    ORVEL_MESSAGE_IO_DECL(UndoResponse)

    bool IsUndoAvailable() const { return available_; }
    void SetUndoAvailable(bool available) { available_ = available; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("undoAvailable", self.available_);
    }

    bool available_ = false;
};

// Whether a further redo step is available.
class RedoResponse : public ZorvanMessage {
public:
    RedoResponse();
    ORVEL_MESSAGE_IO_DECL(RedoResponse)

    bool IsRedoAvailable() const { return available_; }
    void SetRedoAvailable(bool available) { available_ = available; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("redoAvailable", self.available_);
    }

    bool available_ = false;
};

} // namespace BrimbleMessages
