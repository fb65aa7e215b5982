/*
 * Exercises contact reading in two layers. VCardReader turns vCard text or a file into Person
 * records in card order, keeping family, given and middle names and each phone number as written.
 * StandInAddressBook loads such a file and guards people() behind an access request, whose outcome
 * depends on a preset answer, a prompt, a later answerAccessRequest call or the current
 * authorization status. The tests cover a refusal that sticks, a background thread blocking until
 * the main thread answers, the prompt running on the main thread, and an undecided main-thread
 * request returning at once.
 */
#include "platform/device/StandInAddressBook.h"
#include "platform/device/VCardReader.h"
#include "tests/support/TestSupport.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace pf;

namespace {

// The fixture folder comes from a build-time macro. The file holds the four cards checked below.
const QString contactsFile = QStringLiteral(HALVIO_DEVICE_FIXTURES "/contacts.vcf");

} // namespace

TEST(VCardReader, ReadsNamesAndNumbersInStoreOrder)
{
    bool ok = false;
    const QList<Person> people = VCardReader::readFile(contactsFile, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(people.size(), 4);

    EXPECT_EQ(people[0].lastName, QStringLiteral("张"));
    EXPECT_EQ(people[0].firstName, QStringLiteral("三"));
    EXPECT_EQ(people[0].phoneNumbers, QStringList{"138 0013 8000"});

    EXPECT_EQ(people[1].lastName, "Smith");
    EXPECT_EQ(people[1].middleName, "Quincy");
    EXPECT_EQ(people[1].firstName, "John");
    // Numbers keep their spaces, dashes and plus sign and come back in the card's order.
    EXPECT_EQ(people[1].phoneNumbers, QStringList({"123456", "0755-8888", "+86 139-0000-1111"}));

    // An escaped separator and a folded line.
    EXPECT_EQ(people[2].lastName, "O;Brien");
    EXPECT_EQ(people[2].firstName, "Ann Marie");

    // A card without N has no names.
    EXPECT_TRUE(people[3].lastName.isEmpty() && people[3].firstName.isEmpty());

    // A missing file reports failure through `ok`; the returned list is ignored.
    VCardReader::readFile(contactsFile + ".missing", &ok);
    EXPECT_FALSE(ok);
    // An N line after END:VCARD, outside any opened card, yields no person.
    EXPECT_TRUE(VCardReader::read("END:VCARD\nN:Stray;Line\n").isEmpty());
}

TEST(AddressBook, RefusedPermissionGivesNobody)
{
    StandInAddressBook book;
    ASSERT_TRUE(book.loadContactsFile(contactsFile));
    // The preset answer refuses the request. After that, the status is Denied and people() is
    // empty even though the file loaded.
    book.setAccessAnswer(false);
    EXPECT_FALSE(book.requestAccessAndWait());
    EXPECT_EQ(book.authorizationStatus(), AuthorizationStatus::Denied);
    EXPECT_TRUE(book.people().isEmpty());

    // Once refused, later requests are refused without asking again.
    book.setAccessAnswer(true);
    EXPECT_FALSE(book.requestAccessAndWait());

    // A Restricted status is refused as well.
    book.setAuthorizationStatus(AuthorizationStatus::Restricted);
    EXPECT_FALSE(book.requestAccessAndWait());
}

TEST(AddressBook, BackgroundRequestWaitsForTheAnswerFromTheMainThread)
{
    StandInAddressBook book;
    ASSERT_TRUE(book.loadContactsFile(contactsFile));
    // -1 marks that the reader thread has not finished. The value is atomic because the reader
    // writes it while the main thread reads it.
    std::atomic<int> result{-1};
    std::thread reader([&] {
        const bool granted = book.requestAccessAndWait();
        result = granted ? int(book.people().size()) : 0;
    });
    ASSERT_TRUE(testsupport::waitFor([&] { return book.hasPendingAccessRequest(); }));
    // Still -1 shows the background thread is blocked waiting, not refused early.
    EXPECT_EQ(result, -1);
    book.answerAccessRequest(true);
    reader.join();
    // All four loaded people become visible once access is granted from the main thread.
    EXPECT_EQ(result, 4);
    EXPECT_EQ(book.authorizationStatus(), AuthorizationStatus::Authorized);
}

TEST(AddressBook, PromptIsAskedOnTheMainThread)
{
    StandInAddressBook book;
    Qt::HANDLE promptThread = nullptr;
    book.setPrompt([&] {
        promptThread = QThread::currentThreadId();
        return false;
    });
    std::atomic<int> result{-1};
    // The reader blocks while waitFor runs on the main thread. promptThread equalling this
    // thread's id shows the prompt ran there and not on the reader.
    std::thread reader([&] { result = book.requestAccessAndWait() ? 1 : 0; });
    ASSERT_TRUE(testsupport::waitFor([&] { return result != -1; }));
    reader.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(promptThread, QThread::currentThreadId());
}

TEST(AddressBook, UndecidedRequestOnTheMainThreadIsRefusedRatherThanHanging)
{
    StandInAddressBook book;
    // With no answer or prompt set, a main-thread request returns false at once and leaves the
    // status NotDetermined.
    EXPECT_FALSE(book.requestAccessAndWait());
    EXPECT_EQ(book.authorizationStatus(), AuthorizationStatus::NotDetermined);
}
