// A fresh settings store, a file-backed credential store and a virtual clock for each test.
#pragma once

#include "platform/foundation/CredentialStore.h"
#include "platform/foundation/DiskCache.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/foundation/VirtualScheduler.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

class StoreFixture : public testing::Test {
protected:
    StoreFixture()
    {
        pf::SettingsStore::setStandard(&settings);
        pf::CredentialStore::setShared(&credentials);
        // An empty disk cache: what a screen cached in an earlier test of the same binary would otherwise
        // answer before the server does.
        QDir cacheFolder(pf::DiskCache::shared().folder());
        for (const QString &name : cacheFolder.entryList(QDir::Files))
            cacheFolder.remove(name);
    }
    ~StoreFixture() override
    {
        pf::SettingsStore::setStandard(nullptr);
        pf::CredentialStore::setShared(nullptr);
    }

    static pf::CredentialStore::Options fileCredentials()
    {
        pf::CredentialStore::Options options;
        options.backend = pf::CredentialStore::Backend::File;
        options.filePath = testsupport::dataFolder() + QStringLiteral("/credentials");
        return options;
    }

    pf::ScopedVirtualScheduler clock{1400000000};
    pf::SettingsStore settings{testsupport::dataFolder() + QStringLiteral("/settings.cbor")};
    pf::CredentialStore credentials{fileCredentials()};
};
