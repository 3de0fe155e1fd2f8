// A dedicated card library whose card network and consumer are a script: see README.md.
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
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

#define EXPORTAR extern "C" __attribute__((visibility("default")))

namespace {

using FnTexto = void (*)(char *);
using FnTextoInt = int (*)(char *);
using FnVazio = void (*)();
using FnInt = int (*)();
using FnSetInt = int (*)(int);
using FnSeleciona = int (*)(char *, char *, int *);
using FnNumero = int (*)(char *, char *, char *, char *, int, int, int);

// Filled by the REG exports below as the client registers its functions. A pointer stays null
// until then, so each call is guarded by a null check and a missing callback skips its step
// instead of crashing.
struct CallBacks
{
    FnTexto displayTerminal = nullptr, displayErro = nullptr, mensagem = nullptr, alerta = nullptr;
    FnTextoInt solicitaConfirmacao = nullptr;
    FnSeleciona selecionaOpcao = nullptr;
    FnNumero entraNumero = nullptr;
    FnInt operacaoCancelada = nullptr;
    FnSetInt setaOperacaoCancelada = nullptr;
    FnVazio processaMensagens = nullptr;
} cb;

// Takes MENDRO_DTEF_DIR, or DPOS8 under the current folder when the variable is unset or empty. It
// is worked out again on each call, and mkpath creates the folder together with cupons, so writers
// need not create either.
QString pasta()
{
    const QString d = qEnvironmentVariable("MENDRO_DTEF_DIR");
    const QString p = d.isEmpty() ? QDir::current().filePath(QStringLiteral("DPOS8")) : d;
    QDir().mkpath(p + QStringLiteral("/cupons"));
    return p;
}

// QSettings can be neither copied nor moved, so this has to stay a single return expression. A
// named local returned from here would not compile.
QSettings ini() { return QSettings(pasta() + QStringLiteral("/dtef-sim.ini"), QSettings::IniFormat); }

QString proximaLinha() { return LivroSimulador::ProximaLinha(pasta()); }

QJsonArray lerLivro() { return LivroSimulador::Ler(pasta()); }

void gravarLivro(const QJsonArray &a) { LivroSimulador::Gravar(pasta(), a); }

int proximoNSU(const QJsonArray &a) { return LivroSimulador::ProximoNSU(a, 100000); }

void copiar(char *destino, const QString &texto, int espaco) { LivroSimulador::Copiar(destino, texto, espaco); }

// The callbacks take a writable char*, so the text is turned into a local Latin-1 buffer first.
// The pointer is good only during the call; a client that wants the text later must copy it.
void chamar(FnTexto f, const QString &t)
{
    if (f) {
        QByteArray b = t.toLatin1();
        f(b.data());
    }
}

// The consumer at the PIN pad: the dialog's cancel is polled meanwhile. False when cancelled.
bool esperarPinPad(const QString &texto)
{
    // Hands the client 0 before the prompt appears, so that a cancel left from an earlier wait
    // does not end this one on its first poll.
    if (cb.setaOperacaoCancelada)
        cb.setaOperacaoCancelada(0);
    chamar(cb.displayTerminal, texto);
    const int espera = ini().value(QStringLiteral("espera_ms"), 1500).toInt();
    QElapsedTimer t;
    t.start();
    // The body runs at least once, so a cancel is noticed even with espera_ms at 0. Messages are
    // processed before the cancel is polled, which lets a click handled in this round count in the
    // same round. At the default of 1500 ms the 20 ms sleep allows at most about 75 rounds.
    do {
        if (cb.processaMensagens)
            cb.processaMensagens();
        if (cb.operacaoCancelada && cb.operacaoCancelada() == 1)
            return false;
        QThread::msleep(20);
    } while (t.elapsed() < espera);
    // Running out the time is the success case: the consumer is taken to have done what the prompt
    // asked.
    return true;
}

QString ultimo; // the last log record pair, "log|extended"
// Set by transacao on approval only and kept in memory, so both are empty until the first approval
// in this process. A denied or cancelled operation leaves the records of the previous approval in
// place.
QString logRegistro, logEstendido;

// Pads with zeros but never cuts: num(7, 3) gives "007" and num(1234, 3) gives "1234". Fixed-width
// fields built with it hold their width only while the value fits.
QString num(qint64 v, int casas) { return QString::number(v).rightJustified(casas, QLatin1Char('0')); }

// Names the receipt by NSU and terminal: NSU 100001 at terminal 1 gives "100001.001". The same
// name with an R in front holds a one-line summary, and ULTIMO.PRN is overwritten with each new
// receipt.
void escreverComprovante(const QString &nsu, const QString &titulo, const QString &valor, const QString &aut)
{
    const int terminal = ini().value(QStringLiteral("terminal"), 1).toInt();
    const QString nome = num(nsu.toLongLong(), 6) + QLatin1Char('.') + num(terminal, 3);
    QStringList via;
    via << QStringLiteral("        REDE DEMO - D-TEF") << titulo << QStringLiteral("CARTAO ************0001")
        << QStringLiteral("VALOR R$ ") + valor << QStringLiteral("AUT: ") + aut
        << QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    auto copia = [&](const QString &quem) {
        return via + QStringList{quem, QStringLiteral("(NSU D-TEF ") + nsu + QLatin1Char(')')};
    };
    // Both copies go into one file, the customer's first, with an empty line between them.
    const QStringList todas = copia(QStringLiteral("VIA CLIENTE")) + QStringList{QString()} + copia(QStringLiteral("VIA ESTABELECIMENTO"));
    auto gravar = [](const QString &arquivo, const QStringList &l) {
        // QSaveFile writes to a temporary file and replaces the target on commit, so a client
        // reading the folder meets either the old receipt or the whole new one.
        QSaveFile f(arquivo);
        if (f.open(QIODevice::WriteOnly)) {
            f.write((l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
            (void)f.commit();
        }
    };
    const QString dir = pasta() + QStringLiteral("/cupons/");
    gravar(dir + nome, todas);
    gravar(dir + QLatin1Char('R') + nome, {titulo + QStringLiteral(" R$ ") + valor + QStringLiteral(" NSU ") + nsu});
    gravar(dir + QStringLiteral("ULTIMO.PRN"), todas);
}

// For amounts of zero or more: 12345 gives "123,45" and 5 gives "0,05", the padding keeping two
// decimals.
QString valorTexto(qint64 centavos) { return QString::number(centavos / 100) + QLatin1Char(',') + num(centavos % 100, 2); }

// One card transaction; 0 approved.
int transacao(const char *tipo, char *valor, char *cupom, char *controle)
{
    // The amount arrives as text in cents, "1050" being R$ 10,50. Null, or text that is not a
    // plain integer such as "10,50", counts as 0.
    const qint64 centavos = QString::fromLatin1(valor ? valor : "").toLongLong();
    if (!esperarPinPad(QStringLiteral("INSIRA OU PASSE O CARTAO"))) {
        chamar(cb.displayErro, QStringLiteral("OPERACAO CANCELADA"));
        return -1;
    }
    // Only credit asks for the form of payment. When the client registered no selection callback,
    // the sale goes straight on to the PIN.
    if (QLatin1String(tipo) == QLatin1String("CREDITO") && cb.selecionaOpcao) {
        QByteArray titulo("FORMA DE PAGAMENTO"), opcoes("[1,\"A VISTA\"]#[2,\"PARCELADO\"]");
        int op = 0;
        if (cb.selecionaOpcao(titulo.data(), opcoes.data(), &op) != 0) {
            chamar(cb.displayErro, QStringLiteral("OPERACAO CANCELADA"));
            return -1;
        }
        if (op == 2 && cb.entraNumero) {
            // The buffer goes in holding "2" as the starting answer, and the limits travel as
            // text, from 2 to 12. Any result but 0 ends the sale as cancelled.
            char buf[16] = "2";
            QByteArray t("QUANTIDADE DE PARCELAS"), mn("2"), mx("12");
            if (cb.entraNumero(t.data(), buf, mn.data(), mx.data(), 1, 2, 0) != 0) {
                chamar(cb.displayErro, QStringLiteral("OPERACAO CANCELADA"));
                return -1;
            }
        }
    }
    if (!esperarPinPad(QStringLiteral("DIGITE A SENHA"))) {
        chamar(cb.displayErro, QStringLiteral("OPERACAO CANCELADA"));
        return -1;
    }
    // The script is consulted only after both waits and the payment questions, so an operation the
    // consumer cancels never asks for a line.
    const QString linha = proximaLinha();
    // A denial returns before the ledger is touched: no NSU is given, no receipt is written and
    // the log records stay as they were.
    if (linha.startsWith(QLatin1String("NEGAR"))) {
        chamar(cb.displayErro, QStringLiteral("TRANSACAO NEGADA"));
        return 5;
    }
    qint64 desconto = 0, saque = 0;
    QString bandeira = QStringLiteral("0001");
    // Amounts are in cents and words not listed here are ignored. "DESCONTO=500 SAQUE=2000
    // BANDEIRA=2" gives a discount of 500, a withdrawal of 2000 and the brand "0002"; a line with
    // none of these approves with the defaults.
    for (const QString &p : linha.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (p.startsWith(QLatin1String("DESCONTO=")))
            desconto = p.mid(9).toLongLong();
        else if (p.startsWith(QLatin1String("SAQUE=")))
            saque = p.mid(6).toLongLong();
        else if (p.startsWith(QLatin1String("BANDEIRA=")))
            bandeira = p.mid(9).rightJustified(4, QLatin1Char('0')).left(4);
    }
    QJsonArray livro = lerLivro();
    const QString nsu = QString::number(proximoNSU(livro));
    // The last six digits of the NSU, so NSU 1234567 gives "234567".
    const QString aut = num(nsu.toLongLong() % 1000000, 6);
    // The entry starts as "pendente"; confirmar turns it into "confirmada" and FinalizaTransacao
    // into "desfeita". It stores the amount asked for, while the receipt shows that amount less
    // the discount plus the withdrawal: 10000 - 500 + 2000 prints "115,00".
    livro.append(QJsonObject{{QStringLiteral("nsu"), nsu},
                             {QStringLiteral("tipo"), QString::fromLatin1(tipo)},
                             {QStringLiteral("valor"), centavos},
                             {QStringLiteral("cupom"), QString::fromLatin1(cupom ? cupom : "")},
                             {QStringLiteral("estado"), QStringLiteral("pendente")}});
    // Saved before the NSU is handed out, so that the number the client receives can already be
    // found by confirmar.
    gravarLivro(livro);
    copiar(controle, nsu, 99);
    escreverComprovante(nsu, QString::fromLatin1(tipo), valorTexto(centavos - desconto + saque), aut);
    // the log records, at the positions the client reads
    QString reg(256, QLatin1Char(' '));
    // Positions count from 0. Each replacement must be as long as the text it removes, or the
    // fields after it shift; a withdrawal of 2000 becomes "000000002000" at 214 to 225.
    reg.replace(10, 3, saque > 0 ? QStringLiteral("CDB") : QStringLiteral("CRD"));
    reg.replace(59, 2, QStringLiteral("01"));
    reg.replace(166, 6, aut);
    reg.replace(214, 12, num(saque, 12));
    QString ext(256, QLatin1Char(' '));
    ext.replace(13, 8, QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
    ext.replace(50, 12, num(desconto, 12));
    ext.replace(74, 4, bandeira);
    logRegistro = reg;
    logEstendido = ext;
    chamar(cb.mensagem, QStringLiteral("TRANSACAO APROVADA"));
    return 0;
}

// Answers 0 for a pending entry and also for one already confirmed, so the client may repeat a
// confirmation. An unknown NSU, or an entry undone or cancelled, gives 11.
int confirmar(char *controle)
{
    const QString nsu = QString::fromLatin1(controle ? controle : "").trimmed();
    QJsonArray livro = lerLivro();
    for (int i = 0; i < livro.size(); ++i) {
        QJsonObject o = livro[i].toObject();
        if (o.value(QStringLiteral("nsu")).toString() != nsu)
            continue;
        const QString e = o.value(QStringLiteral("estado")).toString();
        if (e == QLatin1String("confirmada"))
            return 0;
        if (e != QLatin1String("pendente"))
            return 11;
        // The object is a copy of the array's element, so it has to be put back into the ledger
        // before saving.
        o.insert(QStringLiteral("estado"), QStringLiteral("confirmada"));
        livro[i] = o;
        gravarLivro(livro);
        return 0;
    }
    return 11;
}

} // namespace

// The client passes a plain void*, so nothing checks the signature: tipo must match the function
// the client really registers, or the call through it is undefined.
#define REG(nome, campo, tipo)                                                                                                 \
    EXPORTAR void nome(void *f) { cb.campo = reinterpret_cast<tipo>(f); }
// Exports the name and drops the pointer, so a client that looks up the symbol still finds it.
#define REG_IGNORADO(nome)                                                                                                     \
    EXPORTAR void nome(void *) {}

EXPORTAR void ConfiguraFluxoExternoDTEF5() {}
REG(RegPDVDisplayTerminal, displayTerminal, FnTexto)
REG(RegPDVDisplayErro, displayErro, FnTexto)
REG(RegPDVMensagem, mensagem, FnTexto)
REG_IGNORADO(RegPDVBeep)
REG(RegPDVSolicitaConfirmacao, solicitaConfirmacao, FnTextoInt)
REG_IGNORADO(RegPDVEntraCartao)
REG_IGNORADO(RegPDVEntraDataValidade)
REG_IGNORADO(RegPDVEntraData)
REG_IGNORADO(RegPDVEntraCodigoSeguranca)
REG(RegPDVSelecionaOpcao, selecionaOpcao, FnSeleciona)
REG_IGNORADO(RegPDVEntraValor)
REG(RegPDVEntraNumero, entraNumero, FnNumero)
REG(RegPDVOperacaoCancelada, operacaoCancelada, FnInt)
REG(RegPDVSetaOperacaoCancelada, setaOperacaoCancelada, FnSetInt)
REG(RegPDVProcessaMensagens, processaMensagens, FnVazio)
REG_IGNORADO(RegPDVEntraString)
REG_IGNORADO(RegPDVConsultaAVS)
REG_IGNORADO(RegPDVMensagemAdicional)
REG_IGNORADO(RegPDVImagemAdicional)
REG_IGNORADO(RegPDVEntraCodigoBarras)
REG_IGNORADO(RegPDVEntraCodigoBarrasLido)
REG(RegPDVMensagemAlerta, alerta, FnTexto)
REG_IGNORADO(RegPDVPreviewComprovante)
REG_IGNORADO(RegPDVSelecionaPlanos)
REG_IGNORADO(RegPDVSelecionaPlanosEx)

EXPORTAR void InicializaDPOS() {}
EXPORTAR void FinalizaDPOS() {}
// The program's identification, kept in automacao.txt (name, version and reserved text, a line each).
EXPORTAR int IdentificacaoAutomacaoComercial(char *nome, char *versao, char *reservado)
{
    QFile f(QDir(pasta()).filePath(QStringLiteral("automacao.txt")));
    // Opening for writing empties the file first, so it holds the latest identification only. A
    // null argument becomes an empty line, which keeps the three values on their own lines.
    if (f.open(QIODevice::WriteOnly))
        f.write((QString::fromLatin1(nome ? nome : "").trimmed() + QLatin1Char('\n') + QString::fromLatin1(versao ? versao : "").trimmed()
                 + QLatin1Char('\n') + QString::fromLatin1(reservado ? reservado : "").trimmed() + QLatin1Char('\n'))
                    .toLatin1());
    return 0;
}
EXPORTAR void ConfiguraCNPJEstabelecimento(char *) {}

// The type text is more than a label: it goes into the ledger and the receipt title, and "CREDITO"
// is compared exactly in transacao to bring up the payment question.
EXPORTAR int TransacaoCartaoCredito(char *v, char *c, char *n) { return transacao("CREDITO", v, c, n); }
EXPORTAR int TransacaoCartaoDebito(char *v, char *c, char *n) { return transacao("DEBITO", v, c, n); }
EXPORTAR int TransacaoCartaoVoucher(char *v, char *c, char *n) { return transacao("VOUCHER", v, c, n); }
// Answers 1 without prompting the consumer or touching the ledger.
EXPORTAR int TransacaoCartaoCrediario(char *, char *, char *) { return 1; }
// The extra arguments are ignored; the consumer gets the same prompts as in the short form.
EXPORTAR int TransacaoCartaoCreditoCompleta(char *v, char *c, char *n, char *, char *, char *, char *, char *, char *)
{
    return transacao("CREDITO", v, c, n);
}
EXPORTAR int TransacaoCartaoDebitoCompleta(char *v, char *c, char *n, char *, char *, char *, char *, char *, char *, char *, char *)
{
    return transacao("DEBITO", v, c, n);
}
EXPORTAR int TransacaoCartaoVoucherCompleta(char *v, char *c, char *n, char *) { return transacao("VOUCHER", v, c, n); }

// The four confirmations are interchangeable: the entry is found by NSU alone and its type is not
// compared.
EXPORTAR int ConfirmaCartaoCredito(char *n) { return confirmar(n); }
EXPORTAR int ConfirmaCartaoDebito(char *n) { return confirmar(n); }
EXPORTAR int ConfirmaCartaoVoucher(char *n) { return confirmar(n); }
EXPORTAR int ConfirmaCartaoFidelidade(char *n) { return confirmar(n); }
EXPORTAR int TransacaoFuncoesAdministrativas() { return 1; }

// Closes the client's cycle: what was not confirmed by now becomes "desfeita", in the whole ledger
// and not just for the last sale. Confirmations must come first, since confirmar answers 11 for an
// entry undone here.
EXPORTAR void FinalizaTransacao()
{
    QJsonArray livro = lerLivro();
    bool mudou = false;
    for (int i = 0; i < livro.size(); ++i) {
        QJsonObject o = livro[i].toObject();
        if (o.value(QStringLiteral("estado")).toString() == QLatin1String("pendente")) {
            o.insert(QStringLiteral("estado"), QStringLiteral("desfeita"));
            livro[i] = o;
            mudou = true;
        }
    }
    if (mudou)
        gravarLivro(livro);
}

EXPORTAR void ObtemLogUltimaTransacao(char *buf)
{
    if (!buf)
        return;
    // The buffer is question and answer at once: its text on entry picks the record, so it must be
    // compared before copiar overwrites it.
    const bool estendido = QLatin1String(buf) == QLatin1String("LOGESTENDIDO");
    copiar(buf, estendido ? logEstendido : logRegistro, 256);
}

// Cancels a confirmed entry by NSU, asking for the number when the client gives none. Answers -1
// when that question is abandoned and 1 when no confirmed entry has the NSU, which includes
// entries still pending or already cancelled.
EXPORTAR int TransacaoCancelamentoPagamento(char *controle)
{
    QString nsu = QString::fromLatin1(controle ? controle : "").trimmed();
    if (nsu.isEmpty() && cb.entraNumero) {
        char buf[16] = "";
        QByteArray t("NSU DA TRANSACAO"), mn("0"), mx("999999999");
        if (cb.entraNumero(t.data(), buf, mn.data(), mx.data(), 1, 9, 0) != 0)
            return -1;
        nsu = QString::fromLatin1(buf).trimmed();
    }
    QJsonArray livro = lerLivro();
    for (int i = 0; i < livro.size(); ++i) {
        QJsonObject o = livro[i].toObject();
        if (o.value(QStringLiteral("nsu")).toString() != nsu || o.value(QStringLiteral("estado")).toString() != QLatin1String("confirmada"))
            continue;
        o.insert(QStringLiteral("estado"), QStringLiteral("cancelada"));
        livro[i] = o;
        const QString novo = QString::number(proximoNSU(livro));
        // The cancellation is a transaction of its own, with a new NSU and state "pendente", and
        // the client gets that NSU back to confirm it like a sale.
        livro.append(QJsonObject{{QStringLiteral("nsu"), novo}, {QStringLiteral("tipo"), QStringLiteral("CANCELAMENTO")},
                                 {QStringLiteral("valor"), o.value(QStringLiteral("valor"))},
                                 {QStringLiteral("estado"), QStringLiteral("pendente")}});
        gravarLivro(livro);
        escreverComprovante(novo, QStringLiteral("CANCELAMENTO NSU ") + nsu, valorTexto(qint64(o.value(QStringLiteral("valor")).toDouble())),
                            num(novo.toLongLong() % 1000000, 6));
        copiar(controle, novo, 10);
        chamar(cb.mensagem, QStringLiteral("CANCELAMENTO EFETUADO"));
        return 0;
    }
    chamar(cb.displayErro, QStringLiteral("TRANSACAO NAO ENCONTRADA"));
    return 1;
}

EXPORTAR int TransacaoReimpressaoCupom()
{
    // Prints nothing: 0 means that a last receipt is there for the client to read.
    return QFile::exists(pasta() + QStringLiteral("/cupons/ULTIMO.PRN")) ? 0 : 1;
}

EXPORTAR void TransacaoResgatePremio(char *, char *) { chamar(cb.mensagem, QStringLiteral("NENHUM PREMIO DISPONIVEL")); }

EXPORTAR int TransacaoEspecial(int funcao, char *dados)
{
    // A script line is requested on every call, whatever the function number, including numbers
    // not handled below.
    const QString l = proximaLinha();
    if (funcao == 107) {
        // "SIM" answers "O" and "NAO" answers "N", both with 0. Any other line also writes "N" but
        // returns 1, so the caller must look at the return code.
        copiar(dados, l == QLatin1String("SIM") ? QStringLiteral("O") : QStringLiteral("N"), 32);
        return l == QLatin1String("SIM") || l == QLatin1String("NAO") ? 0 : 1;
    }
    if (funcao == 121) {
        if (!l.startsWith(QLatin1String("CPF "))) {
            copiar(dados, QString(), 38);
            return 1;
        }
        const QString d = l.mid(4).trimmed();
        // The number goes out behind its two-digit length and four zeros: the line "CPF 123" gives
        // "030000123".
        copiar(dados, num(d.size(), 2) + QStringLiteral("0000") + d, 38);
        return 0;
    }
    return 1;
}
