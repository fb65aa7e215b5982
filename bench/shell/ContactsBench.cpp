// Reading 5,000 contacts from the address book and putting them into sections by initial, on the
// calling thread; then the contact picker reading the same address book as it opens, with the longest
// time the main thread was held meanwhile (it should stay near the event loop's own tick).
#include "app/shell/PVAppDelegate.h"
#include "app/shell/personal/EmportAddressBook.h"
#include "app/shell/personal/LinkPersonListController.h"
#include "platform/device/StandInDevices.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int kContacts = 5000;

QList<pf::Person> people(int count)
{
    static const QStringList lastNames = {"王", "李", "张", "刘", "陈",    "杨",   "黄", "赵",
                                          "吴", "周", "徐", "孙", "马",    "朱",   "胡", "郭",
                                          "何", "高", "林", "罗", "Smith", "Brown"};
    static const QStringList firstNames = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊",   "军",  "洋",
                                           "勇", "艳", "杰", "娟", "涛", "明", "超", "John", "Anna"};
    QRandomGenerator random(42);
    QList<pf::Person> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        pf::Person person;
        person.lastName = lastNames.at(random.bounded(int(lastNames.size())));
        person.firstName = firstNames.at(random.bounded(int(firstNames.size())));
        // Some short numbers first, as landlines and extensions are, then a mobile number.
        if (i % 3 == 0)
            person.phoneNumbers << QString::number(100000 + i);
        person.phoneNumbers << QStringLiteral("138 %1 %2")
                                   .arg(random.bounded(10000), 4, 10, QLatin1Char('0'))
                                   .arg(i % 10000, 4, 10, QLatin1Char('0'));
        list.append(person);
    }
    return list;
}

void BM_ReadAndSectionContacts(benchmark::State &state)
{
    pf::StandInAddressBook book;
    book.setPeople(people(kContacts));
    book.setAuthorizationStatus(pf::AuthorizationStatus::Authorized);
    int sections = 0;
    for (auto _ : state) {
        std::optional<QList<LinkPerson>> contacts = EmportAddressBook::getMemberInfo(book);
        LinkPersonSections grouped = EmportAddressBook::handleLinkPerson(*contacts);
        sections = int(grouped.pinYinArray.size());
        benchmark::DoNotOptimize(grouped.dataArray.data());
    }
    state.counters["contacts"] = kContacts;
    state.counters["sections"] = sections;
}
BENCHMARK(BM_ReadAndSectionContacts)->Unit(benchmark::kMillisecond);

// The picker opening over a window: the time until its list is shown, and the longest gap between two
// turns of the main event loop meanwhile.
void BM_PickerKeepsTheMainThreadFree(benchmark::State &state)
{
    pf::StandInDevices devices;
    devices.addressBook.setPeople(people(kContacts));
    devices.addressBook.setAuthorizationStatus(pf::AuthorizationStatus::Authorized);
    PVAppDelegate delegate(devices);
    double longestGapMs = 0;
    double openMs = 0;
    for (auto _ : state) {
        auto *picker = new LinkPersonListController;
        auto *navigation = new pf::NavigationController(picker);
        delegate.window()->setRootViewController(navigation);
        QElapsedTimer opened;
        opened.start();
        picker->view();
        openMs = std::max(openMs, double(opened.nsecsElapsed()) / 1e6);

        QElapsedTimer gap;
        gap.start();
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestGapMs = std::max(longestGapMs, double(gap.nsecsElapsed()) / 1e6);
            gap.restart();
        });
        tick.start();
        while (picker->isReading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        tick.stop();
        benchmark::DoNotOptimize(picker->linkManCount());
        delegate.window()->setRootViewController(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["viewDidLoad_ms"] = openMs;
    state.counters["longest_main_gap_ms"] = longestGapMs;
}
BENCHMARK(BM_PickerKeepsTheMainThreadFree)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
