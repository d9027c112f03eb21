// SPDX-FileCopyrightText: 2026 Смекалон developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "atspirelay.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QtGlobal>

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)

namespace {

// An AT-SPI object reference: the bus name of its application and its object path.
struct Reference
{
    QString service;
    QDBusObjectPath path;
};

QDBusArgument &operator<<(QDBusArgument &argument, const Reference &reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, Reference &reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(Reference)

namespace {

QAccessible::UpdateHandler bridge = nullptr;

void resend(QAccessibleEvent *event)
{
    const bool name = event->type() == QAccessible::NameChanged;
    if (!name && event->type() != QAccessible::DescriptionChanged)
        return;
    // The connection the bridge opened; not connected (nothing sent) when no reader listens.
    QDBusConnection bus(QStringLiteral("a11y"));
    QAccessibleInterface *iface = event->accessibleInterface();
    if (!bus.isConnected() || !iface)
        return;
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/") +
                         QString::number(QAccessible::uniqueId(iface));
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    const Reference root{bus.baseService(),
                         QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
    signal << (name ? QStringLiteral("accessible-name") : QStringLiteral("accessible-description"))
           << 0 << 0
           << QVariant::fromValue(
                  QDBusVariant(iface->text(name ? QAccessible::Name : QAccessible::Description)))
           << QVariant::fromValue(root);
    bus.send(signal);
}

void relay(QAccessibleEvent *event)
{
    // The bridge first, as if this handler were not there; then the text once more.
    QAccessible::installUpdateHandler(bridge);
    QAccessible::updateAccessibility(event);
    bridge = QAccessible::installUpdateHandler(relay);
    resend(event);
}

} // namespace

void installAtSpiRelay()
{
    qDBusRegisterMetaType<Reference>();
    bridge = QAccessible::installUpdateHandler(relay);
}

#else

void installAtSpiRelay() {}

#endif
