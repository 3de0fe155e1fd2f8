// A SiTef client library whose card network and consumer are a script: see README.md.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QThread>

#include <cstring>

#include "../comum/LivroSimulador.h"

// Plays a scripted card terminal session behind the exported C functions. Inicia fills the global
// f with the opening passes, and the program then calls Continua repeatedly, receiving one pass
// per call and handing back its answer in the same buffer. When the opening passes run out,
// decidir works out the outcome from the answers, the script line and the ledger, and appends the
// closing passes. After the last of them Continua returns the final result instead of 10000. Sales
// enter the ledger as pendente, and Finaliza settles them by receipt number and date, working from
// the ledger and not from f.
#define EXPORTAR extern "C" __attribute__((visibility("default")))

namespace {

QString pasta()
{
    // An unset variable and an empty one both fall back to SiTef under the current directory. The
    // folder is created on each call, so callers can open files in it straight away.
    const QString d = qEnvironmentVariable("MENDRO_SITEF_DIR");
    const QString p = d.isEmpty() ? QDir::current().filePath(QStringLiteral("SiTef")) : d;
    QDir().mkpath(p);
    return p;
}

// QSettings cannot be copied; returning the temporary directly works because C++17 constructs it
// in the caller's place.
QSettings ini() { return QSettings(pasta() + QStringLiteral("/sitef-sim.ini"), QSettings::IniFormat); }

QString proximaLinha() { return LivroSimulador::ProximaLinha(pasta()); }

QJsonArray lerLivro() { return LivroSimulador::Ler(pasta()); }

void gravarLivro(const QJsonArray &a) { LivroSimulador::Gravar(pasta(), a); }

int proximoNSU(const QJsonArray &a) { return LivroSimulador::ProximoNSU(a, 200000); }

void copiar(char *destino, const QString &texto, int espaco) { LivroSimulador::Copiar(destino, texto, espaco); }

// One pass the library asks of the program.
struct Passo
{
    // Passes are built by position, as in Passo{30, 505, 1, 2, text, key}, so reordering or
    // inserting fields here silently changes every initializer below.
    int comando = 0;
    int tipoCampo = 0;
    int min = 0, max = 0;
    QString texto;
    QString chave; // what the answer is kept as ("opcao", "parcelas", "nsu", "")
};

// State of the single function in progress. There is one instance for the whole library, so two
// functions cannot be interleaved.
struct Funcao
{
    int codigo = 0;
    qint64 centavos = 0;
    QString cupom, data, hora;
    QList<Passo> passos;
    // Position of the next pass to deliver; the pass awaiting an answer is therefore at indice -
    // 1.
    int indice = 0;
    QMap<QString, QString> respostas;
    bool decidido = false; // the network's answer was added to the passes
    // Held back until every pass has been delivered, so a refusal shows its message before the
    // program gets the code.
    int resultado = 0;
} f;

QString num(qint64 v, int casas) { return QString::number(v).rightJustified(casas, QLatin1Char('0')); }

// Amounts are split with integer arithmetic and the cents padded to two digits: 1205 gives "12"
// and "05", printed as 12,05.
QString comprovante(const QString &titulo, const QString &nsu, qint64 centavos, const QString &via)
{
    return QStringLiteral("REDE DEMO - SITEF\n") + titulo + QStringLiteral("\nCARTAO ************0002\nVALOR R$ ")
           + QString::number(centavos / 100) + QLatin1Char(',') + num(centavos % 100, 2) + QStringLiteral("\nNSU ") + nsu
           + QLatin1Char('\n') + via;
}

// The network's answer once the card and the options were given.
void decidir()
{
    // Set before any branch can return, so Continua runs this once per function; a second run
    // would record the sale twice.
    f.decidido = true;
    if (f.codigo == 772) {
        f.passos << Passo{1, 0, 0, 0, QStringLiteral("CARGA DE TABELAS CONCLUIDA"), {}};
        return;
    }
    QJsonArray livro = lerLivro();
    if (f.codigo == 110) {
        // Cancelling needs an entry with this NSU in state confirmada. One that is pending, undone
        // or already cancelled ends in the not-found message and -41, with the ledger unchanged.
        if (f.respostas.value(QStringLiteral("opcao")) == QLatin1String("2")) {
            const QString alvo = f.respostas.value(QStringLiteral("nsu")).trimmed();
            for (int i = 0; i < livro.size(); ++i) {
                QJsonObject o = livro[i].toObject();
                if (o.value(QStringLiteral("nsu")).toString() == alvo && o.value(QStringLiteral("estado")).toString() == QLatin1String("confirmada")) {
                    o.insert(QStringLiteral("estado"), QStringLiteral("cancelada"));
                    livro[i] = o;
                    gravarLivro(livro);
                    // The receipt takes its amount from the ledger entry, since the amount passed
                    // to Inicia plays no part in a cancellation.
                    f.passos << Passo{0, 121, 0, 0, comprovante(QStringLiteral("CANCELAMENTO"), alvo, qint64(o.value(QStringLiteral("valor")).toDouble()), QStringLiteral("VIA CLIENTE")), {}}
                             << Passo{0, 134, 0, 0, alvo, {}} << Passo{1, 0, 0, 0, QStringLiteral("CANCELAMENTO EFETUADO"), {}};
                    return;
                }
            }
            f.passos << Passo{22, 0, 0, 0, QStringLiteral("TRANSACAO NAO ENCONTRADA"), {}};
            f.resultado = -41;
            return;
        }
        f.passos << Passo{1, 0, 0, 0, QStringLiteral("NADA A REIMPRIMIR"), {}};
        return;
    }
    const QString linha = proximaLinha();
    // A refusal returns before the ledger is touched, so there is nothing for Finaliza to settle
    // afterwards.
    if (linha.startsWith(QLatin1String("NEGAR"))) {
        f.passos << Passo{22, 0, 0, 0, QStringLiteral("TRANSACAO NEGADA"), {}};
        f.resultado = 5;
        return;
    }
    // Both values are in cents. "DESCONTO=500 SAQUE=2000" gives 500 and 2000; other words are
    // ignored, and a value that is not a number becomes 0, which adds no pass.
    qint64 desconto = 0, saque = 0;
    for (const QString &p : linha.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (p.startsWith(QLatin1String("DESCONTO=")))
            desconto = p.mid(9).toLongLong();
        else if (p.startsWith(QLatin1String("SAQUE=")))
            saque = p.mid(6).toLongLong();
    }
    const QString nsu = QString::number(proximoNSU(livro));
    // Recorded before the approval passes are delivered, so a program that stops midway still
    // finds the sale when it asks for pending transactions. The value kept is the amount
    // requested, without discount or cash-out.
    livro.append(QJsonObject{{QStringLiteral("nsu"), nsu}, {QStringLiteral("cupom"), f.cupom}, {QStringLiteral("data"), f.data},
                             {QStringLiteral("valor"), f.centavos}, {QStringLiteral("estado"), QStringLiteral("pendente")}});
    gravarLivro(livro);
    const QString titulo = f.codigo == 3 ? QStringLiteral("CREDITO") : QStringLiteral("DEBITO");
    // Command 0 passes carry result data, and tipoCampo tells the program which item the text
    // holds.
    f.passos << Passo{0, 105, 0, 0, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")), {}}
             << Passo{0, 131, 0, 0, QStringLiteral("00001"), {}} << Passo{0, 132, 0, 0, QStringLiteral("00002"), {}}
             << Passo{0, 134, 0, 0, nsu, {}} << Passo{0, 135, 0, 0, num(nsu.toLongLong() % 1000000, 6), {}};
    if (saque > 0)
        f.passos << Passo{0, 130, 0, 0, QString::number(saque / 100) + QLatin1Char('.') + num(saque % 100, 2), {}};
    if (desconto > 0)
        f.passos << Passo{0, 4029, 0, 0, QString::number(desconto), {}};
    // Both copies show the amount actually charged: 10000 with a discount of 500 and a cash-out of
    // 2000 gives 11500, printed as 115,00.
    f.passos << Passo{0, 121, 0, 0, comprovante(titulo, nsu, f.centavos - desconto + saque, QStringLiteral("VIA CLIENTE")), {}}
             << Passo{0, 122, 0, 0, comprovante(titulo, nsu, f.centavos - desconto + saque, QStringLiteral("VIA ESTABELECIMENTO")), {}}
             << Passo{1, 0, 0, 0, QStringLiteral("TRANSACAO APROVADA"), {}};
}

} // namespace

// The return code comes from the key "configura" in the settings file, 0 when absent, so a failed
// setup can be staged without rebuilding.
EXPORTAR int ConfiguraIntSiTefInterativoEx(char *, char *, char *, short, char *)
{
    return ini().value(QStringLiteral("configura"), 0).toInt();
}
EXPORTAR int ConfiguraIntSiTefInterativo(char *, char *, char *, short) { return 0; }
EXPORTAR int IniciaFuncaoAASiTefInterativo(int, char *, char *, char *, char *, char *, char *, char *) { return -8; }

EXPORTAR int IniciaFuncaoSiTefInterativo(int funcao, char *valor, char *cupom, char *data, char *hora, char *, char *)
{
    // Clears passes, answers and result left by the previous function. It happens before the code
    // is checked, so a call refused with -3 discards them too.
    f = Funcao();
    f.codigo = funcao;
    QString v = QString::fromLatin1(valor ? valor : "");
    // Dots are thousands separators and the comma is the decimal mark, so dots must go first:
    // "1.234,56" becomes "1234.56" and then 123456 cents. Rounding absorbs the floating-point
    // error of the multiplication.
    v.remove(QLatin1Char('.'));
    v.replace(QLatin1Char(','), QLatin1Char('.'));
    f.centavos = qRound64(v.toDouble() * 100);
    f.cupom = QString::fromLatin1(cupom ? cupom : "");
    f.data = QString::fromLatin1(data ? data : "");
    f.hora = QString::fromLatin1(hora ? hora : "");
    if (funcao == 2 || funcao == 3) {
        f.passos << Passo{3, 0, 0, 0, QStringLiteral("INSIRA OU PASSE O CARTAO NA LEITORA"), {}};
        const int espera = ini().value(QStringLiteral("espera"), 20).toInt();
        // Each of these passes makes Continua sleep 50 ms, so the default of 20 imitates about one
        // second of waiting for the card. At least one is issued even when the setting is 0 or
        // negative.
        for (int i = 0; i < std::max(1, espera); ++i)
            f.passos << Passo{23, 0, 0, 0, QString(), {}};
        if (funcao == 3) {
            f.passos << Passo{4, 0, 0, 0, QStringLiteral("FORMA DE PAGAMENTO"), {}}
                     << Passo{21, 0, 0, 0, QStringLiteral("1:A Vista;2:Parcelado;"), QStringLiteral("opcao")};
        }
        f.passos << Passo{3, 0, 0, 0, QStringLiteral("DIGITE A SENHA"), {}} << Passo{23, 0, 0, 0, QString(), {}};
    } else if (funcao == 110) {
        f.passos << Passo{4, 0, 0, 0, QStringLiteral("ADMINISTRATIVO"), {}}
                 << Passo{21, 0, 0, 0, QStringLiteral("1:Reimpressao;2:Cancelamento;"), QStringLiteral("opcao")};
    } else if (funcao == 772) {
        f.passos << Passo{1, 0, 0, 0, QStringLiteral("CARREGANDO TABELAS"), {}};
    } else {
        return -3;
    }
    return 10000;
}

EXPORTAR int ContinuaFuncaoSiTefInterativo(int *comando, int *tipoCampo, short *tamMin, short *tamMax, char *buffer, int, int continua)
{
    // Returns before f is read or changed, so aborting before decidir has run leaves no ledger
    // entry.
    if (continua == -1)
        return -2; // aborted by the operator
    // the answer of the pass before
    if (f.indice > 0) {
        // the key is copied: a step inserted below moves the list's elements
        const QString chave = f.passos[f.indice - 1].chave;
        // The answer must be read here, before copiar overwrites the same buffer with the next
        // pass's text.
        if (!chave.isEmpty())
            f.respostas.insert(chave, QString::fromLatin1(buffer ? buffer : ""));
        // Choosing instalments places the question at indice, making it the very next pass, ahead
        // of the password prompt.
        if (chave == QLatin1String("opcao") && f.codigo == 3 && f.respostas.value(QStringLiteral("opcao")) == QLatin1String("2")
            && !f.respostas.contains(QStringLiteral("parcelas")))
            f.passos.insert(f.indice, Passo{30, 505, 1, 2, QStringLiteral("Numero de parcelas"), QStringLiteral("parcelas")});
        // The menu is the last opening pass here, so this extends the list and postpones decidir
        // until the NSU has been typed.
        if (chave == QLatin1String("opcao") && f.codigo == 110 && f.respostas.value(QStringLiteral("opcao")) == QLatin1String("2")
            && !f.respostas.contains(QStringLiteral("nsu")))
            f.passos.insert(f.indice, Passo{30, 516, 1, 9, QStringLiteral("NSU da transacao"), QStringLiteral("nsu")});
    }
    // The end of the list is reached twice: first to let decidir append the closing passes, then,
    // with decidido set, to return the result.
    if (f.indice >= f.passos.size()) {
        if (f.decidido)
            return f.resultado;
        decidir();
        if (f.indice >= f.passos.size())
            return f.resultado;
    }
    // The increment makes this the "pass before" of the next call. The reference stays valid
    // because the list is not modified again before returning.
    const Passo &p = f.passos[f.indice++];
    *comando = p.comando;
    *tipoCampo = p.tipoCampo;
    *tamMin = short(p.min);
    *tamMax = short(p.max);
    if (p.comando == 23)
        QThread::msleep(50);
    copiar(buffer, p.texto, 19999);
    return 10000;
}

// Settles every pending entry with this receipt number and date: 1 confirms, any other value
// undoes. Entries already settled are skipped, so repeating the call changes nothing.
EXPORTAR void FinalizaTransacaoSiTefInterativo(short confirma, char *cupom, char *data, char *)
{
    const QString c = QString::fromLatin1(cupom ? cupom : ""), d = QString::fromLatin1(data ? data : "");
    QJsonArray livro = lerLivro();
    bool mudou = false;
    for (int i = 0; i < livro.size(); ++i) {
        QJsonObject o = livro[i].toObject();
        if (o.value(QStringLiteral("estado")).toString() != QLatin1String("pendente") || o.value(QStringLiteral("cupom")).toString() != c
            || o.value(QStringLiteral("data")).toString() != d)
            continue;
        o.insert(QStringLiteral("estado"), confirma == 1 ? QStringLiteral("confirmada") : QStringLiteral("desfeita"));
        livro[i] = o;
        mudou = true;
    }
    if (mudou)
        gravarLivro(livro);
}

// Takes the date before the receipt number, the reverse of Finaliza. Both must match exactly the
// text given to Inicia.
EXPORTAR int ObtemQuantidadeTransacoesPendentes(char *data, char *cupom)
{
    const QString c = QString::fromLatin1(cupom ? cupom : ""), d = QString::fromLatin1(data ? data : "");
    int n = 0;
    for (const QJsonValue &v : lerLivro())
        n += v.toObject().value(QStringLiteral("estado")).toString() == QLatin1String("pendente")
                     && v.toObject().value(QStringLiteral("cupom")).toString() == c && v.toObject().value(QStringLiteral("data")).toString() == d
                 ? 1
                 : 0;
    return n;
}

EXPORTAR int VerificaPresencaPinPad() { return 1; }
EXPORTAR int LeSimNaoPinPad(char *) { return proximaLinha() == QLatin1String("SIM") ? 1 : 0; }
EXPORTAR int EscreveMensagemPermanentePinPad(char *) { return 0; }

// Succeeds when the script line begins with "CPF "; otherwise it returns -43 and leaves resposta
// untouched.
EXPORTAR int ObtemDadoPinPadDiretoEx(char *, char *, char *, char *resposta)
{
    const QString l = proximaLinha();
    if (!l.startsWith(QLatin1String("CPF ")))
        return -43;
    const QString d = l.mid(4).trimmed();
    // The digits follow a two-digit length set between zeros: "CPF 123" yields "0", "03", "0" and
    // "123", that is "0030123".
    copiar(resposta, QStringLiteral("0") + num(d.size(), 2) + QStringLiteral("0") + d, 38);
    return 0;
}
