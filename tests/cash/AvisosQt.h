#pragma once
// Keeps Qt's warnings while it lives (an editor committed to a view that no longer holds it, and
// the like), for the screen tests that drive a grid.
#include <QString>
#include <QStringList>
#include <QtGlobal>

class AvisosQt
{
public:
    AvisosQt() { lista().clear(); m_antes = qInstallMessageHandler(&AvisosQt::guardar); }
    ~AvisosQt() { parar(); }
    AvisosQt(const AvisosQt &) = delete;
    AvisosQt &operator=(const AvisosQt &) = delete;

    // Puts back the handler that was there before (at the latest when it goes).
    void parar()
    {
        if (m_ativo)
            qInstallMessageHandler(m_antes);
        m_ativo = false;
    }
    QString texto() const { return lista().join(QLatin1Char('\n')); }
    // Qt's complaint when an editor is committed to a view that no longer holds it.
    bool editorAlheio() const { return texto().contains(QStringLiteral("does not belong to this view")); }

private:
    static QStringList &lista()
    {
        static QStringList l;
        return l;
    }
    static void guardar(QtMsgType, const QMessageLogContext &, const QString &m) { lista() << m; }

    QtMessageHandler m_antes = nullptr;
    bool m_ativo = true;
};
