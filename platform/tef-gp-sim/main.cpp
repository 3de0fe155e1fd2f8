// Stand-in for the card management program of the file-exchange card client. One request at a
// time: IntPos.001 in the request folder is taken (moved out of the folder in one step, so a client
// that takes its request back first wins), acknowledged with IntPos.STS in the response folder and
// answered with IntPos.001 there (written as IntPos.tmp and renamed). The setting file can hold the
// program at a step (see README.md), so tests drive its moments instead of waiting on its speed.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>
#include <QTextStream>
#include <QThread>

#include <algorithm>

namespace {

QString g_req, g_resp, g_ini, g_razao;

QString arquivo(const QString &pasta, const QString &nome)
{
    // names are compared without regard to case
    const QStringList l = QDir(pasta).entryList(QDir::Files);
    for (const QString &f : l)
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return QDir(pasta).filePath(f);
    return {};
}

QMap<QString, QString> ler(const QString &caminho)
{
    QMap<QString, QString> campos;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return campos;
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
    for (const QString &l : linhas) {
        const int i = l.indexOf(QLatin1String(" = "));
        if (i > 0)
            campos.insert(l.left(i).trimmed(), l.mid(i + 3).trimmed());
    }
    return campos;
}

bool gravar(const QString &caminho, const QStringList &linhas)
{
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    return f.commit();
}

QJsonArray livro()
{
    QFile f(g_razao);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).array();
}

void guardar(const QJsonArray &a)
{
    QSaveFile f(g_razao);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QJsonDocument(a).toJson());
        (void)f.commit();
    }
}

void responder(const QStringList &linhas)
{
    const QString tmp = QDir(g_resp).filePath(QStringLiteral("IntPos.tmp"));
    if (gravar(tmp, linhas))
        QFile::rename(tmp, QDir(g_resp).filePath(QStringLiteral("IntPos.001")));
}

QStringList comprovante(const QString &titulo, const QString &nsu, qint64 centavos)
{
    const QString valor = QStringLiteral("VALOR: R$ %1,%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0'));
    return {QStringLiteral("REDE DEMO"), titulo, QStringLiteral("NSU: ") + nsu, valor, QStringLiteral("CARTAO ************0001")};
}

void acrescentarComprovante(QStringList &r, const QStringList &linhas)
{
    r << QStringLiteral("028-000 = %1").arg(linhas.size());
    for (int i = 0; i < linhas.size(); ++i)
        r << QStringLiteral("029-%1 = \"%2\"").arg(i + 1, 3, 10, QLatin1Char('0')).arg(linhas[i]);
}

QString modoAtual()
{
    return QSettings(g_ini, QSettings::IniFormat).value(QStringLiteral("modo"), QStringLiteral("aprovar")).toString();
}

// The acknowledgement that the request was taken.
void reconhecer(const QMap<QString, QString> &c)
{
    (void)gravar(QDir(g_resp).filePath(QStringLiteral("IntPos.STS")),
                 {QStringLiteral("000-000 = ") + c.value(QStringLiteral("000-000")).toUpper(),
                  QStringLiteral("001-000 = ") + c.value(QStringLiteral("001-000")), QStringLiteral("999-999 = 0")});
}

void atender(const QMap<QString, QString> &c, bool reconhecido = false)
{
    const QString op = c.value(QStringLiteral("000-000")).toUpper();
    const QString id = c.value(QStringLiteral("001-000"));
    const QString modo = modoAtual();
    if (modo == QLatin1String("sem_resposta"))
        return;
    if (!reconhecido)
        reconhecer(c);
    if (op == QLatin1String("ATV"))
        return;
    QJsonArray a = livro();
    auto mudar = [&](const QString &nsu, const QString &de, const QString &para) {
        for (int i = 0; i < a.size(); ++i) {
            QJsonObject t = a[i].toObject();
            if (t.value(QStringLiteral("nsu")).toString() == nsu && (de.isEmpty() || t.value(QStringLiteral("estado")).toString() == de)) {
                t.insert(QStringLiteral("estado"), para);
                a[i] = t;
            }
        }
    };
    if (op == QLatin1String("CNF") || op == QLatin1String("NCN")) {
        const QString nsu = c.value(QStringLiteral("012-000"));
        mudar(nsu, QStringLiteral("pendente"), op == QLatin1String("CNF") ? QStringLiteral("confirmada") : QStringLiteral("desfeita"));
        // a cancellation waits for its own confirmation; undone, the sale's charge stands
        mudar(nsu, QStringLiteral("cancelando"), op == QLatin1String("CNF") ? QStringLiteral("cancelada") : QStringLiteral("confirmada"));
        guardar(a);
        return; // a confirmation or undo has no answer file
    }
    QStringList r{QStringLiteral("000-000 = ") + op, QStringLiteral("001-000 = ") + id};
    if (op == QLatin1String("CRT") || op == QLatin1String("CHQ") || op == QLatin1String("CNC")) {
        // a transaction left unconfirmed is undone when the next one starts
        for (int i = 0; i < a.size(); ++i) {
            const QString estado = a[i].toObject().value(QStringLiteral("estado")).toString();
            if (estado == QLatin1String("pendente") || estado == QLatin1String("cancelando"))
                mudar(a[i].toObject().value(QStringLiteral("nsu")).toString(), estado,
                      estado == QLatin1String("pendente") ? QStringLiteral("desfeita") : QStringLiteral("confirmada"));
        }
    }
    if (op == QLatin1String("CRT") || op == QLatin1String("CHQ")) {
        // the standard mode writes cents, the dedicated mode the amount with its decimal comma
        qint64 centavos = QString(c.value(QStringLiteral("003-000"))).remove(QLatin1Char(',')).toLongLong();
        if (modo == QLatin1String("recusar")) {
            r << QStringLiteral("009-000 = 5") << QStringLiteral("028-000 = 0") << QStringLiteral("030-000 = TRANSACAO NEGADA");
        } else {
            if (modo == QLatin1String("parcial"))
                centavos /= 2;
            const QString nsu = QString::number(100000 + a.size() + 1);
            r << QStringLiteral("003-000 = %1").arg(centavos) << QStringLiteral("009-000 = 0") << QStringLiteral("010-000 = REDE DEMO")
              << QStringLiteral("012-000 = ") + nsu << QStringLiteral("013-000 = A%1").arg(nsu)
              << QStringLiteral("022-000 = %1").arg(QDate::currentDate().toString(QStringLiteral("ddMMyyyy")))
              << QStringLiteral("027-000 = C") + nsu;
            acrescentarComprovante(r, comprovante(QStringLiteral("CREDITO A VISTA"), nsu, centavos));
            r << QStringLiteral("030-000 = TRANSACAO APROVADA");
            a.append(QJsonObject{{QStringLiteral("nsu"), nsu}, {QStringLiteral("id"), id}, {QStringLiteral("centavos"), centavos},
                                 {QStringLiteral("estado"), QStringLiteral("pendente")}});
            guardar(a);
        }
    } else if (op == QLatin1String("CNC")) {
        // Only a confirmed transaction can be cancelled; each cancellation asked is counted.
        const QString nsu = c.value(QStringLiteral("012-000"));
        bool confirmada = false;
        for (int i = 0; i < a.size(); ++i) {
            QJsonObject t = a[i].toObject();
            if (t.value(QStringLiteral("nsu")).toString() != nsu)
                continue;
            t.insert(QStringLiteral("cancelamentos"), t.value(QStringLiteral("cancelamentos")).toInt() + 1);
            confirmada = t.value(QStringLiteral("estado")).toString() == QLatin1String("confirmada");
            if (confirmada && modo != QLatin1String("recusar"))
                t.insert(QStringLiteral("estado"), QStringLiteral("cancelando"));
            a[i] = t;
        }
        guardar(a);
        if (!confirmada || modo == QLatin1String("recusar")) {
            r << QStringLiteral("009-000 = 5") << QStringLiteral("028-000 = 0") << QStringLiteral("030-000 = CANCELAMENTO NAO EFETUADO");
        } else {
            r << QStringLiteral("009-000 = 0") << QStringLiteral("010-000 = REDE DEMO") << QStringLiteral("012-000 = ") + nsu;
            acrescentarComprovante(r, comprovante(QStringLiteral("CANCELAMENTO"), nsu, c.value(QStringLiteral("003-000")).toLongLong()));
        }
    } else if (op == QLatin1String("PROPRIET")) {
        // The Dotz card swipe: the data the reader gave, from the setting file.
        if (modo == QLatin1String("recusar")) {
            r << QStringLiteral("009-000 = 5") << QStringLiteral("028-000 = 0") << QStringLiteral("030-000 = OPERACAO CANCELADA");
        } else {
            const QString dados = QSettings(g_ini, QSettings::IniFormat).value(QStringLiteral("cartao_dotz")).toString();
            r << QStringLiteral("009-000 = 0") << QStringLiteral("028-000 = 0") << QStringLiteral("772-041 = ") + dados
              << QStringLiteral("030-000 = LEITURA CONCLUIDA");
        }
    } else if (op == QLatin1String("ADM")) {
        // A function that prints (a reprint, a report) answers with receipt lines.
        r << QStringLiteral("009-000 = 0");
        if (QSettings(g_ini, QSettings::IniFormat).value(QStringLiteral("adm_comprovante")).toString() == QLatin1String("S"))
            acrescentarComprovante(r, comprovante(QStringLiteral("REIMPRESSAO"), QStringLiteral("000000"), 0));
        else
            r << QStringLiteral("028-000 = 0");
        r << QStringLiteral("030-000 = OPERACAO ADMINISTRATIVA CONCLUIDA");
    } else {
        r << QStringLiteral("009-000 = 1") << QStringLiteral("028-000 = 0") << QStringLiteral("030-000 = OPERACAO NAO SUPORTADA");
    }
    r << QStringLiteral("999-999 = 0");
    responder(r);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // --help shows the usage; an option is refused before anything starts.
    QCommandLineParser linha;
    linha.setApplicationDescription(QStringLiteral("Stand-in of the card management program (file exchange)."));
    linha.addHelpOption();
    linha.addPositionalArgument(QStringLiteral("requisicao"), QStringLiteral("folder of the requests"));
    linha.addPositionalArgument(QStringLiteral("resposta"), QStringLiteral("folder of the answers"));
    linha.addPositionalArgument(QStringLiteral("configuracao"), QStringLiteral("settings file (gp-sim.ini beside the folders)"), QStringLiteral("[configuracao]"));
    linha.process(app);
    const QStringList args = linha.positionalArguments();
    if (args.size() < 2 || args.size() > 3) {
        QTextStream(stderr) << "uso: mendro-tef-gp-sim <pasta de requisição> <pasta de resposta> [arquivo de configuração]\n";
        return 2;
    }
    g_req = args[0];
    g_resp = args[1];
    g_ini = args.size() > 2 ? args[2] : QFileInfo(QDir(g_req).absolutePath()).dir().filePath(QStringLiteral("gp-sim.ini"));
    g_razao = QFileInfo(g_ini).dir().filePath(QStringLiteral("gp-sim.json"));
    QDir().mkpath(g_req);
    QDir().mkpath(g_resp);
    // The request taken and held before its answer (reter=resposta).
    QMap<QString, QString> retido;
    for (;;) {
        const QSettings ini(g_ini, QSettings::IniFormat);
        const QString reter = ini.value(QStringLiteral("reter")).toString();
        if (!retido.isEmpty() && reter != QLatin1String("resposta")) {
            atender(retido, true);
            retido.clear();
        }
        const QString pedido = retido.isEmpty() ? arquivo(g_req, QStringLiteral("IntPos.001")) : QString();
        // The check that the program is running (ATV) is always answered: only a transaction is held.
        const bool transacao = !pedido.isEmpty() && ler(pedido).value(QStringLiteral("000-000")).toUpper() != QLatin1String("ATV");
        if (!pedido.isEmpty() && !(transacao && reter == QLatin1String("requisicao"))) {
            QThread::msleep(ulong(std::max(0, ini.value(QStringLiteral("atraso_ms"), 0).toInt())));
            // Taken in one step: moved out of the folder, or already taken back by the client.
            const QString tomado = QDir(g_req).filePath(QStringLiteral("gp-sim.tomado"));
            QFile::remove(tomado);
            if (QFile::rename(pedido, tomado)) {
                const QMap<QString, QString> c = ler(tomado);
                QFile::remove(tomado);
                if (!c.contains(QStringLiteral("999-999"))) {
                    // an incomplete request is dropped, as the program drops it
                } else if (transacao && reter == QLatin1String("resposta") && modoAtual() != QLatin1String("sem_resposta")) {
                    reconhecer(c);
                    retido = c;
                } else {
                    atender(c);
                }
            }
        }
        QThread::msleep(100);
    }
}
