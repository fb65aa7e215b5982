// The invitation screen ("注册") of the personal centre: the friend's number (typed, at most 11
// characters, or picked in the address book), "立即邀请", the invitation records and results, and a share
// of the resident's own invitation code.
#pragma once

#include "app/community/BookAddressViewDelegate.h"
#include "app/community/InviteFormViewController.h"

class InviteViewController : public InviteFormViewController, public BookAddressViewDelegate {
    Q_OBJECT
public:
    static constexpr int kCodeTag = 6;

    void viewDidLoad() override;

    void sendButtonPressed();
    void addButtonPress();
    void buttonRecord();
    void buttonSuccessInvite();
    // Hands the long text with the code and the download link to the share kit.
    void buttonEvent();
    void getInvitationCode();

    bool textFieldShouldChangeCharacters(pf::TextField *textField, int location, int length,
                                         const QString &replacement) override;
    bool answersPassValue() const override { return true; }
    void passValue(const QString &number) override;

    QString invitationCode() const { return m_invitationCode; }
    // The share texts with the current code.
    QString longShareText() const;
    QString shortShareText() const;

protected:
    void invitationSent() override;
    void otherReply(const QJsonObject &data, int tag) override;

private:
    void loadUiView();
    void loadButtonView();

    QString m_invitationCode;
};
