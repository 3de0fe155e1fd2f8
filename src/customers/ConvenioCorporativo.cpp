/*
 * Exchanges customer-account data with an agreement's servers by FTP: the daily balance file comes
 * in, and what the members spent goes out. ImportacaoAbertura leads the way in, through fetching,
 * cutting the lines and storing customers, accounts and balances in one transaction. On the way
 * out LerGastos supplies the spending and registroMovimento formats it for two kinds of file: the
 * one ExportacaoArquivoSaldo writes and sends, and the daily ones GerarArquivoCorvimar writes,
 * which EnviarArquivo sends before marking their days as exported. A file that could not be sent
 * stays on disk for a later run.
 */
#include "customers/ConvenioCorporativo.h"
#include "printing/Untfuncoes_impressora.h"
#include "core/startup/Pastas.h"

#include "core/ArquivoAtomico.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/db/TransacaoEscopo.h"
#include "core/log/TMDLogs.h"
#include "core/net/TransferenciaFTP.h"
#include "core/security/Segredo.h"
#include "core/settings/TMDSettings.h"
#include "customers/ImpressaoExtrato.h"
#include "printing/tImpressora.h"
#include "sale/model/TMDContaCliente.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

MENDRO_REGISTRO_GANCHOS(ConvenioCorporativo::Ganchos)

namespace ConvenioCorporativo {

namespace {

QString config(const char *chave) { return MDSettings->LerConfiguracao(QString::fromLatin1(chave)).trimmed(); }
int convenio() { return int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CNV_CODIGOINTEGRACAO"), 0)); }

void log(const QString &texto) { MDLogs->GravarLogPDVTXT(QStringLiteral("CORVIMAR"), texto); }

// The transfer window's status line: shown without waiting, closed at the end.
void status(const QString &texto)
{
    Untfuncoes::Mensagem(QStringLiteral("Corvimar - Envio de Dados"), texto, false, false);
}
void fecharStatus()
{
    Untfuncoes::Mensagem(QStringLiteral("Corvimar - Envio de Dados"), QString(), false, false, false);
}

// The arguments are names of settings, not their values, so the receiving and the sending server
// share this routine and differ only in the four names passed.
TransferenciaFTP::Servidor servidor(const char *endereco, const char *usuario, const char *senha, const char *porta)
{
    TransferenciaFTP::Servidor s = TransferenciaFTP::servidorDoEndereco(config(endereco));
    s.usuario = config(usuario);
    s.senha = Segredo::decifrar(MDSettings->LerConfiguracao(QString::fromLatin1(senha))).value_or(QString());
    // toInt gives 0 for empty or non-numeric text, so a port left out of the settings ends as 21,
    // the standard FTP control port.
    s.porta = config(porta).toInt();
    if (s.porta < 1)
        s.porta = 21;
    return s;
}
TransferenciaFTP::Servidor servidorRecebimento()
{
    return servidor("CFG_IMPSALDOCTAENDERECOREC", "CFG_IMPSALDOCTAUSUARIOREC", "CFG_IMPSALDOCTASENHAREC", "CFG_IMPSALDOCTAPORTAREC");
}
TransferenciaFTP::Servidor servidorEnvio()
{
    TransferenciaFTP::Servidor s =
        servidor("CFG_IMPSALDOCTAENDERECOENVIO", "CFG_IMPSALDOCTAUSUARIOENVIO", "CFG_IMPSALDOCTASENHAENVIO", "CFG_IMPSALDOCTAPORTAENVIO");
    s.passivo = false; // the client's sending server takes the data connection from us
    return s;
}

// raw() counts ten-thousandths, so dividing by 100 leaves hundredths: 12.50 is raw 125000 and
// gives 1250. The rounding comes first because the integer division would merely cut off the
// remaining decimals.
qint64 centavos(Currency v) { return Untfuncoes::Arredondar(v, 2, true).raw() / 100; }

bool somenteDigitos(const QString &t)
{
    // Empty text does not count as digits, so a blank registration number or balance is refused
    // instead of being read as 0.
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (!c.isDigit())
            return false;
    return true;
}

// Ends each line, the last one included, with CR LF. One byte per character keeps the fixed
// columns of the records in place.
QByteArray juntarLinhas(const QStringList &linhas)
{
    QByteArray b;
    for (const QString &l : linhas)
        b += l.toLatin1() + "\r\n";
    return b;
}

// Creates the folder when it is missing. The reason of a failure is logged here, so callers only
// have to act on the false.
bool gravar(const QString &arquivo, const QByteArray &conteudo)
{
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QString erro;
    if (gravarArquivoAtomico(arquivo, conteudo, erro))
        return true;
    log(QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, erro));
    return false;
}

// The date list of a condition: "'yyyy/mm/dd','yyyy/mm/dd'" as bound parameters.
QString condicaoDias(const std::vector<QDate> &dias, SqlParams &p)
{
    // dias must not be empty, since IN () is not valid SQL; LerGastos returns before it gets here
    // in that case. Two days give V.CAI_DATA IN (:D0,:D1), with the dates added to p under those
    // names.
    QStringList nomes;
    for (size_t i = 0; i < dias.size(); ++i) {
        const QString n = QStringLiteral("D%1").arg(i);
        nomes << QLatin1Char(':') + n;
        p.emplace_back(n, dias[i]);
    }
    return QStringLiteral("V.CAI_DATA IN (%1) ").arg(nomes.join(QLatin1Char(',')));
}

} // namespace

bool clienteConfigurado()
{
    return config("CFG_IMPSALDOCTA").toUpper() == QString(QLatin1Char(kLetraCliente));
}

// Two settings must agree: CFG_CTACLIENTE has to be E or A, and CFG_IMPSALDOCTA has to hold this
// client's letter. The import itself does not ask this; ImportacaoAbertura uses it to decide
// whether the list of customers without a number follows.
bool ativo()
{
    const QString cta = config("CFG_CTACLIENTE").toUpper();
    return (cta == QLatin1String("E") || cta == QLatin1String("A")) && clienteConfigurado();
}

// ---- Balance file -----------------------------------------------------------------------------

QString nomeArquivoSaldo(const QDate &data)
{
    // The name depends only on the date, so it also identifies the file in CONVENIOARQSALDO: 5
    // March 2024 gives CRVM05032024.TXT.
    return QStringLiteral("CRVM") + data.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".TXT");
}

// Cuts a fixed-width line by position, counted from 0: card at 13 minus 10, that is 3,
// registration number at 13 (5 characters), name at 18 (50), date at 68 (8) and balance at 76 (6).
// The three characters before the card are not read. A line that ends before the balance yields an
// empty piece there, which the digit check refuses.
bool lerLinhaSaldo(const QString &linha, LinhaSaldo &l, QString &erro)
{
    l = {};
    l.cartao = linha.mid(3, 10);
    const QString matricula = linha.mid(13, 5).trimmed();
    bool ok = somenteDigitos(matricula);
    // Leading zeros are lost here on purpose of comparison: "00123" becomes 123, and importarLinha
    // searches for and stores the text "123".
    l.matricula = matricula.toInt();
    if (!ok) {
        erro = QStringLiteral("Matrícula inválida: \"%1\"").arg(linha.mid(13, 5));
        return false;
    }
    l.nome = linha.mid(18, 50).trimmed();
    l.data = QDate::fromString(linha.mid(68, 8), QStringLiteral("ddMMyyyy"));
    // A bad date does not refuse the line. It becomes 30 December 1899, day zero of Delphi dates,
    // so the line gives way to a balance already stored under a real date.
    if (!l.data.isValid())
        l.data = QDate(1899, 12, 30);
    const QString saldo = linha.mid(76, 6).trimmed();
    if (!somenteDigitos(saldo)) {
        erro = QStringLiteral("Saldo inválido: \"%1\"").arg(linha.mid(76, 6));
        return false;
    }
    // The field holds hundredths and fromRaw takes ten-thousandths: "001250" is 1250, becomes raw
    // 125000 and means 12.50.
    l.saldo = Currency::fromRaw(saldo.toLongLong() * 100);
    return true;
}

namespace {

// One member stored inside the open transaction; false with the reason.
bool importarLinha(const LinhaSaldo &l, const QString &nomeArquivo, bool contas, QString &erro)
{
    // The steps build on each other: find or create the customer, find or open his account when
    // contas is set, store the balance, and close an account that is at zero. They all use
    // ibtPrincipal, where the caller holds its transaction, so each step sees what the one before
    // wrote, and a false lets the caller drop the whole file.
    TMDDatabase &db = *MDDatabase;
    const quint8 tr = TMDDatabase::ibtPrincipal;
    const int lojaCli = MDIdentity->iLOJ_CODIGO, loja = MDIdentity->iLojaPadrao;
    DataSetPtr ds;
    if (db.Consultar(QStringLiteral("SELECT FIRST 1 CLI_CODIGO FROM CADCLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_MATRICULA = :MAT"), ds, tr,
                     {{"LOJ", lojaCli}, {"MAT", QString::number(l.matricula)}})
        != TMDDatabase::rsOk) {
        erro = QStringLiteral("leitura do cliente");
        return false;
    }
    // A member is recognised by the registration number and not by the card, so a new card for a
    // known number updates the same customer. Only an unknown number draws a new code.
    int cliente = ds->Eof() ? 0 : int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger());
    if (cliente <= 0) {
        cliente = MDCounters->GerarControle(lojaCli, QStringLiteral("CLI_CODIGO"));
        if (cliente <= 0) {
            erro = QStringLiteral("código de cliente");
            return false;
        }
    }
    // One statement serves new and known customers alike. For a known one only the listed columns
    // are overwritten; address, phone and the other columns keep their values.
    if (db.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_CARTAO, CLI_MATRICULA, CNV_CODIGO) "
                                      "VALUES (:LOJ, :CLI, :NOME, :CARTAO, :MAT, :CNV) MATCHING (LOJ_CODIGO, CLI_CODIGO)"),
                       0, tr,
                       {{"LOJ", lojaCli}, {"CLI", cliente}, {"NOME", l.nome.left(60)}, {"CARTAO", l.cartao}, {"MAT", QString::number(l.matricula)},
                        {"CNV", convenio()}})
        != TMDDatabase::rsOk) {
        erro = QStringLiteral("gravação do cliente %1").arg(cliente);
        return false;
    }
    int conta = 0;
    if (contas) {
        if (db.Consultar(QStringLiteral("SELECT FIRST 1 VCL_CONTROLE FROM VENDACLIENTE WHERE LOJ_CODIGO = :LOJ AND CLI_CODIGO = :CLI "
                                        "AND VCL_SITUACAO = 'A'"),
                         ds, tr, {{"LOJ", loja}, {"CLI", cliente}})
            != TMDDatabase::rsOk) {
            erro = QStringLiteral("leitura da conta do cliente %1").arg(cliente);
            return false;
        }
        conta = ds->Eof() ? 0 : int(ds->FieldByName(QStringLiteral("VCL_CONTROLE")).asInteger());
        // Skipped when an open account was found. A number that turns out to be taken draws
        // another one, up to 100 times, while a failed counter or a different error stops the loop
        // and leaves conta at 0, which is reported below.
        for (int tentativa = 0; conta <= 0 && tentativa < 100; ++tentativa) {
            const int numero = MDCounters->GerarControle(loja, QStringLiteral("VCL_CONTROLE"));
            if (numero <= 0)
                break;
            const quint8 r = db.ExecutarSQL(QStringLiteral("INSERT INTO VENDACLIENTE (LOJ_CODIGO, VCL_CONTROLE, CLI_CODIGO, VCL_SITUACAO) "
                                                           "VALUES (:LOJ, :VCL, :CLI, 'A')"),
                                            0, tr, {{"LOJ", loja}, {"VCL", numero}, {"CLI", cliente}});
            if (r == TMDDatabase::rsOk)
                conta = numero;
            else if (r != TMDDatabase::rsChaveDuplicada)
                break;
        }
        if (conta <= 0) {
            erro = QStringLiteral("conta do cliente %1").arg(cliente);
            return false;
        }
    }
    // Counts only balances dated after this line's date. A balance of the same date does not block
    // it, so a file imported again for the same day replaces what it stored before.
    if (db.Consultar(QStringLiteral("SELECT COUNT(*) AS N FROM VENDACLIENTESALDO WHERE LOJ_CODIGO = :LOJ AND VCL_CONTROLE = :VCL "
                                    "AND VCS_DATASALDO > :DATA"),
                     ds, tr, {{"LOJ", loja}, {"VCL", conta}, {"DATA", l.data}})
        != TMDDatabase::rsOk) {
        erro = QStringLiteral("leitura do saldo do cliente %1").arg(cliente);
        return false;
    }
    // An older balance is no error: the stored one stays, the log tells of it, and the import goes
    // on with the next line.
    if (ds->FieldByName(QStringLiteral("N")).asInteger() > 0) {
        log(QStringLiteral("Arquivo: ") + nomeArquivo
            + QStringLiteral("\r\nSaldo do cliente não importado pois já foi importado um saldo com data maior anteriormente\r\n")
            + QStringLiteral("Código Cliente: %1Saldo: %2").arg(cliente).arg(l.saldo.toString(2)));
    } else if (// One balance per account: each day's file brings the whole balance, which replaces the last.
               db.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO VENDACLIENTESALDO (LOJ_CODIGO, VCL_CONTROLE, VCS_SALDO, VCS_DATASALDO) "
                                             "VALUES (:LOJ, :VCL, :SALDO, :DATA) MATCHING (LOJ_CODIGO, VCL_CONTROLE)"),
                              0, tr, {{"LOJ", loja}, {"VCL", conta}, {"SALDO", l.saldo}, {"DATA", l.data}})
               != TMDDatabase::rsOk) {
        erro = QStringLiteral("gravação do saldo do cliente %1").arg(cliente);
        return false;
    }
    // A member whose balance and spending since it settle to zero: the account is closed. Read on
    // the import's own transaction, so the balance just stored counts. The line's balance is the
    // member's whole balance and replaces the earlier one; it is never added to what was left of
    // the earlier balance: 5 owed on yesterday's balance and 5 granted today add up to zero, and
    // closing on that sum would take the account just credited out of the open accounts (the 5
    // granted could not be spent, and what he bought on it would leave his balance).
    if (contas) {
        if (db.Consultar(QStringLiteral("SELECT COALESCE(SUM(V.VEN_VLRTOTAL), 0) AS VALOR FROM VENDA V WHERE V.LOJ_CODIGO = :LOJ "
                                        "AND V.VCL_CONTROLE = :VCL AND V.VEN_SITUACAO = 'F' AND V.CAI_DATA >= :DATA"),
                         ds, tr, {{"LOJ", loja}, {"VCL", conta}, {"DATA", l.data}})
            != TMDDatabase::rsOk) {
            erro = QStringLiteral("leitura das vendas do cliente %1").arg(cliente);
            return false;
        }
        const Currency gasto = ds->FieldByName(QStringLiteral("VALOR")).asCurrency();
        // Both tests must hold, so the account closes only when the balance is zero and nothing
        // was spent since its date. A balance of 5 with 5 spent comes to zero but stays open,
        // because the balance itself is not zero; a balance of 0 with 3 spent stays open too. The
        // UPDATE runs only after both tests pass, and only its failure enters the block.
        if (Untfuncoes::Arredondar(l.saldo - gasto, 2, true).isZero() && Untfuncoes::Arredondar(l.saldo, 2, true).isZero()
            && db.ExecutarSQL(QStringLiteral("UPDATE VENDACLIENTE SET VCL_SITUACAO = 'F' WHERE LOJ_CODIGO = :LOJ AND VCL_CONTROLE = :VCL"), 0, tr,
                              {{"LOJ", loja}, {"VCL", conta}})
                   != TMDDatabase::rsOk) {
            erro = QStringLiteral("encerramento da conta do cliente %1").arg(cliente);
            return false;
        }
    }
    return true;
}

} // namespace

// Stores a local file as a whole or not at all. The lines and the record of the file share one
// transaction, and a return before confirmar leaves that transaction unconfirmed. On a result
// other than Importado, erro holds the reason for the log and the operator.
Importacao ImportarArquivoSaldo(const QString &caminho, const QString &nomeArquivo, QString &erro)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = f.errorString();
        return Importacao::SemArquivo;
    }
    // A balance file holds a line per employee of the agreement; one past the cap its fetch has is
    // no such file (a file left in the folder by hand is held to the same cap).
    constexpr qint64 kLimiteSaldo = 8 * 1024 * 1024;
    // One byte more than the cap is asked for; receiving it proves that the file is too large
    // without reading all of it.
    const QByteArray dados = f.read(kLimiteSaldo + 1);
    if (dados.size() > kLimiteSaldo) {
        erro = QStringLiteral("arquivo maior que %1 MB: não é um arquivo de saldo").arg(kLimiteSaldo / (1024 * 1024));
        return Importacao::Falhou;
    }
    // Positions are bytes: the file is read one byte per character.
    const QStringList linhas = QString::fromLatin1(dados).split(QLatin1Char('\n'));
    f.close();
    const QString cta = config("CFG_CTACLIENTE").toUpper();
    const bool contas = cta == QLatin1String("E") || cta == QLatin1String("A");
    TransacaoEscopo tr(*MDDatabase, TMDDatabase::ibtPrincipal);
    int n = 0;
    for (int i = 0; i < linhas.size(); ++i) {
        QString linha = linhas[i];
        // The text was split at LF alone, so removing a final CR here accepts both kinds of line
        // ending. The empty piece after the last LF is skipped below and not counted in n.
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        if (linha.trimmed().isEmpty())
            continue;
        LinhaSaldo l;
        QString motivo;
        if (!lerLinhaSaldo(linha, l, motivo) || !importarLinha(l, nomeArquivo, contas, motivo)) {
            // motivo comes from whichever of the two calls failed. The number counts from 1 and
            // includes blank lines, so it matches the line a text editor shows.
            erro = QStringLiteral("linha %1: %2").arg(i + 1).arg(motivo);
            return Importacao::Falhou; // nothing of the file stays
        }
        ++n;
    }
    // Written in the same transaction as the balances, so a file is on record as imported exactly
    // when its data is stored. ImportacaoArquivoSaldo looks for this row before fetching a file
    // again.
    if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CONVENIOARQSALDO (LOJ_CODIGO, CAS_ARQUIVO, CAS_DATAHORA, CAS_LINHAS) "
                                               "VALUES (:LOJ, :ARQ, CURRENT_TIMESTAMP, :N) MATCHING (LOJ_CODIGO, CAS_ARQUIVO)"),
                                0, tr.componente(), {{"LOJ", MDIdentity->iLojaPadrao}, {"ARQ", nomeArquivo}, {"N", n}})
        != TMDDatabase::rsOk) {
        erro = QStringLiteral("registro do arquivo");
        return Importacao::Falhou;
    }
    try {
        tr.confirmar();
    } catch (const FbError &e) {
        (void)MDDatabase->TratarErro(e, QStringLiteral("ImportarArquivoSaldo"), QString());
        erro = QStringLiteral("confirmação");
        return Importacao::Falhou;
    }
    return Importacao::Importado;
}

// Fetches the file of a day into a local copy, imports it and removes the copy. repetir skips the
// look into CONVENIOARQSALDO and so imports a file that is already on record.
Importacao ImportacaoArquivoSaldo(const QDate &data, bool repetir)
{
    const QString nome = nomeArquivoSaldo(data);
    // A look-up that fails does not stop the import; the file is then handled as a new one. That
    // does no double counting, because a balance replaces the stored one and is not added to it.
    if (!repetir) {
        DataSetPtr ds;
        if (MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) AS N FROM CONVENIOARQSALDO WHERE LOJ_CODIGO = :LOJ AND CAS_ARQUIVO = :ARQ"), ds,
                                  TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"ARQ", nome}})
                == TMDDatabase::rsOk
            && ds->FieldByName(QStringLiteral("N")).asInteger() > 0)
            return Importacao::JaImportado;
    }
    const QString local = Pastas::gravacao(*MDIdentity, nome);
    // The old copy has to go first: the existence test below decides whether a file arrived, and a
    // copy left by an earlier run would pass for today's.
    QFile::remove(local);
    // A failure's details (server, port, user, files; never the password) go to the general log.
    if (!Untfuncoes::ReceberFTP(servidorRecebimento(), nome, local))
        log(QStringLiteral("Falha ao receber o arquivo de saldo: ") + nome);
    if (!QFile::exists(local)) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não será possível realizar a importação de saldos da Corvimar pois o arquivo ")
                                           + QDir::toNativeSeparators(local) + QStringLiteral(" não foi encontrado."));
        return Importacao::SemArquivo;
    }
    QString erro;
    const Importacao res = ImportarArquivoSaldo(local, nome, erro);
    // Removed whatever the result, since a later attempt fetches the file anew.
    QFile::remove(local);
    if (res != Importacao::Importado) {
        log(QStringLiteral("Arquivo: %1 não importado (%2)").arg(nome, erro));
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não foi possível importar o arquivo de saldos da Corvimar ") + nome
                                           + QStringLiteral(" (") + erro + QStringLiteral("). Nada do arquivo foi gravado; a importação será "
                                                                                          "feita novamente na próxima abertura de caixa."));
    }
    return res;
}

Importacao ImportacaoAbertura(const QDate &data)
{
    // With repetir false, a second opening on a day whose file is already stored gets JaImportado
    // without any transfer.
    const Importacao res = ImportacaoArquivoSaldo(data, false);
    // A file imported at an earlier opening of the day had its list then; every other outcome is
    // the day's attempt, and the list follows it whether the file came or not, while the exchange
    // is active (a store without pre-paid accounts imports the balances and lists nothing).
    if (res != Importacao::JaImportado && ativo())
        (void)VeriClieCorxSemMatr(); // false: the operator was shown the list
    return res;
}

// ---- Spending and account-movement records ------------------------------------------------------

QString registroMovimento(const QString &cartao, const QString &matricula, const QDate &dia, Currency valor, bool cartaoNumerico)
{
    // The record is RQTV, the card (10), the registration number (5), the date (8) and the amount
    // in hundredths (6 or more). Card 123, number 45, 5 March 2024 and 12.50 with a numeric card
    // give RQTV, 0000000123, 00045, 05032024 and 001250, joined without blanks.
    QString c;
    // The numeric form fills with zeros and replaces a card that holds anything but digits by ten
    // zeros. The other form keeps the card as stored and fills with blanks on the left. Both keep
    // the fields after the card in their positions.
    if (cartaoNumerico) {
        const QString t = cartao.trimmed();
        c = somenteDigitos(t) ? t.rightJustified(10, QLatin1Char('0')) : QString(10, QLatin1Char('0'));
    } else {
        c = cartao.rightJustified(10, QLatin1Char(' '));
    }
    const QString m = matricula.trimmed();
    // A number that is empty or not all digits becomes 00000, so the date still starts at its
    // fixed position.
    const QString mat = somenteDigitos(m) ? QString::number(m.toLongLong()).rightJustified(5, QLatin1Char('0')) : QStringLiteral("00000");
    // "####.00" without its point: the hundredths, at least 6 digits.
    const qint64 h = centavos(valor);
    const QString digitos = h < 10 ? QStringLiteral("0") + QString::number(qAbs(h)) : QString::number(qAbs(h));
    return QStringLiteral("RQTV") + c + mat + dia.toString(QStringLiteral("ddMMyyyy")) + digitos.rightJustified(6, QLatin1Char('0'));
}

// Reads the spending of the agreement's members on the given days, one row for each card,
// registration number and day. The order by day first is part of the contract:
// GerarArquivoCorvimar starts a new file whenever the day changes, and days out of order would
// split one day over several saves. An empty list of days succeeds with no rows.
bool LerGastos(const std::vector<QDate> &dias, std::vector<GastoMembro> &gastos)
{
    gastos.clear();
    if (dias.empty())
        return true;
    SqlParams p{{"LOJ", MDIdentity->iLojaPadrao}, {"CNV", convenio()}};
    const QString cond = condicaoDias(dias, p);
    DataSetPtr ds;
    // Only sales in situation F on accounts still in situation A are summed. Two sales of 10.00
    // and 2.50 by one member on one day become a single row of 12.50.
    if (MDDatabase->Consultar(QStringLiteral("SELECT C.CLI_CARTAO, C.CLI_MATRICULA, V.CAI_DATA, SUM(V.VEN_VLRTRANSFCTACL) AS VALOR "
                                             "FROM VENDA V JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO AND VC.VCL_CONTROLE = V.VCL_CONTROLE "
                                             "JOIN CADCLIENTE C ON C.LOJ_CODIGO = VC.LOJ_CODIGO AND C.CLI_CODIGO = VC.CLI_CODIGO "
                                             "WHERE V.LOJ_CODIGO = :LOJ AND V.VEN_SITUACAO = 'F' AND VC.VCL_SITUACAO = 'A' AND C.CNV_CODIGO = :CNV AND ")
                                  + cond
                                  + QStringLiteral(" GROUP BY C.CLI_CARTAO, C.CLI_MATRICULA, V.CAI_DATA "
                                                   "ORDER BY V.CAI_DATA, C.CLI_MATRICULA, C.CLI_CARTAO"),
                              ds, TMDDatabase::ibtAuxiliar, p)
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        gastos.push_back({ds->FieldByName(QStringLiteral("CLI_CARTAO")).asString(), ds->FieldByName(QStringLiteral("CLI_MATRICULA")).asString(),
                          ds->FieldByName(QStringLiteral("CAI_DATA")).asDate(), ds->FieldByName(QStringLiteral("VALOR")).asCurrency()});
    return true;
}

QString pastaEnvioSaldo()
{
    return MDIdentity->sPathCtaCliente + QStringLiteral("Saldo/");
}

// Writes the day's file and then sends whatever the folder holds, so files left by failed runs go
// along. A day without spending still writes and sends an empty file, while a failed read returns
// before anything is written. True means that the folder's whole list was sent.
bool ExportacaoArquivoSaldo(const QDate &data)
{
    std::vector<GastoMembro> gastos;
    if (!LerGastos({data}, gastos))
        return false;
    QStringList linhas;
    for (const GastoMembro &g : gastos)
        linhas << registroMovimento(g.cartao, g.matricula, g.dia, g.valor, false);
    const QString pasta = pastaEnvioSaldo();
    if (!gravar(pasta + data.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".TXT"), juntarLinhas(linhas)))
        return false;
    // This day's file and any earlier one the server did not take, oldest first.
    QStringList arquivos = QDir(pasta).entryList({QStringLiteral("*.TXT")}, QDir::Files);
    // The names start with ddMMyyyy, which does not sort by time as text: 01022024 comes before
    // 31012024 although it is the later day. The dates are therefore compared, and the name only
    // settles ties.
    std::sort(arquivos.begin(), arquivos.end(), [](const QString &a, const QString &b) {
        const QDate da = QDate::fromString(a.left(8), QStringLiteral("ddMMyyyy")), db = QDate::fromString(b.left(8), QStringLiteral("ddMMyyyy"));
        return da != db ? da < db : a < b;
    });
    // A failure is in the general log (the transfer routine's line); the file waits for the next run.
    const TransferenciaFTP::Servidor s = servidorEnvio();
    bool tudo = true;
    for (const QString &a : arquivos) {
        if (!Untfuncoes::EnviarFTP(s, pasta + a, a)) {
            log(QStringLiteral("Falha ao enviar o arquivo de saldo (fica para o próximo envio): ") + a);
            tudo = false;
            break; // the server is not answering: the rest waits too
        }
        // Deleted only once it was sent, because being in this folder is what makes a file
        // pending.
        QFile::remove(pasta + a);
    }
    return tudo;
}

// ---- Customers without registration number --------------------------------------------------------

bool ClientesSemMatricula(std::vector<SemMatricula> &lista)
{
    lista.clear();
    DataSetPtr ds;
    // COALESCE and TRIM make a NULL, an empty and an all-blank registration number count alike as
    // missing.
    if (MDDatabase->Consultar(QStringLiteral("SELECT C.CLI_CODIGO, C.CLI_NOME, D.DOC_DOCUMENTO AS CLI_CPFCNPJ, C.CLI_CARTAO FROM CADCLIENTE C "
                                             "JOIN CADDOCCONSUMIDOR D ON D.LOJ_CODIGO = C.LOJ_CODIGO AND D.DOC_CODIGO = C.DOC_CODIGO "
                                             "WHERE C.LOJ_CODIGO = :LOJ AND C.CNV_CODIGO = :CNV AND COALESCE(TRIM(C.CLI_MATRICULA), '') = '' "
                                             "ORDER BY C.CLI_CODIGO, C.CLI_NOME, C.CLI_CARTAO, D.DOC_DOCUMENTO"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}, {"CNV", convenio()}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        lista.push_back({int(ds->FieldByName(QStringLiteral("CLI_CODIGO")).asInteger()), ds->FieldByName(QStringLiteral("CLI_NOME")).asString(),
                         ds->FieldByName(QStringLiteral("CLI_CPFCNPJ")).asString(), ds->FieldByName(QStringLiteral("CLI_CARTAO")).asString()});
    return true;
}

// Lays the list out as text lines for a viewer or printer. A colunas of 80 gives one line per
// customer; any other value gives the narrow layout, where document and card move to a second
// line.
QStringList RelatorioSemMatricula(const std::vector<SemMatricula> &lista, int colunas)
{
    const bool largo = colunas == 80;
    const int w = largo ? 80 : 40;
    // Both helpers cut as well as pad, so a long value cannot push the next column: d keeps the
    // last n characters and aligns right, for codes and numbers, and e keeps the first n and
    // aligns left, for names.
    auto d = [](const QString &t, int n) { return t.right(n).rightJustified(n, QLatin1Char(' ')); };
    auto e = [](const QString &t, int n) { return t.left(n).leftJustified(n, QLatin1Char(' ')); };
    const QString titulo = QStringLiteral("RELATORIO DE CLIENTES CORVIMAR SEM MATRICULA");
    // The title has 44 characters, so the wide layout indents it by 18. In the narrow one the
    // difference is negative, and qMax holds the indent at 0.
    const int pad = qMax(0, (w - int(titulo.size())) / 2);
    QStringList l{QString(pad, QLatin1Char(' ')) + titulo, QString(w, QLatin1Char('-')),
                  largo ? QStringLiteral("Codigo     Nome                                    CPF/CNPJ           Cartao    ")
                        : QStringLiteral("Codigo     Nome   CPF/CNPJ        Cartao"),
                  QString(w, QLatin1Char('-'))};
    for (const SemMatricula &c : lista) {
        if (largo) {
            l << d(QString::number(c.codigo), 10) + QStringLiteral("  ") + e(c.nome, 39) + QStringLiteral("  ") + d(c.documento, 18)
                     + QStringLiteral("  ") + d(c.cartao, 10);
        } else {
            l << d(QString::number(c.codigo), 10) + QStringLiteral("  ") + e(c.nome, 29);
            l << QString(10, QLatin1Char(' ')) + d(c.documento, 18) + QStringLiteral("  ") + d(c.cartao, 10);
        }
    }
    return l;
}

// Only an empty list gives true. False covers a failed read, a report that could not be written
// and a list that was shown, so it does not by itself mean an error.
bool VeriClieCorxSemMatr()
{
    std::vector<SemMatricula> lista;
    if (!ClientesSemMatricula(lista))
        return false;
    const QString arquivo = MDIdentity->sPathTMPRelatorio + QStringLiteral("RELCLICORXSEMMATR.TXT");
    // Done before the test for an empty list, so that no outdated report stays behind once every
    // customer has a number.
    QFile::remove(arquivo);
    if (lista.empty())
        return true;
    // The viewer's file as wide as report 98's printer prints it: 80 columns when its profile says
    // so, else 40.
    tImpressora perfil;
    Untfuncoes::DadosImpressora(98, perfil);
    if (!gravar(arquivo, juntarLinhas(RelatorioSemMatricula(lista, perfil.TipoColuna == 3 ? 80 : 40))))
        return false;
    Untfuncoes::Mensagem(QStringLiteral("Atenção"), QStringLiteral("Há clientes do convênio Corvimar sem configuração de Matrícula.\r")
                                                        + QStringLiteral("Para transferir vendas para eles é necessário cadastrar o número da "
                                                                         "matrícula no Cadastro de Cliente"));
    // The viewer is a hook that may not be set; without it the report is not displayed, but the
    // question about printing still follows.
    if (Ganchos::instancia().visualizarRelatorio)
        Ganchos::instancia().visualizarRelatorio(arquivo, QStringLiteral("Atenção"), QStringLiteral("C:\\RelatorioClientesCorvimarSemMatricula.txt"));
    // On report 98's printer, 80 columns wide when its profile says so, else 40.
    if (Untfuncoes::Confirmar(QStringLiteral("Deseja Imprimir?"))
        && !ImpressaoExtrato::Imprimir(
            98, [&](int, const tImpressora &imp) -> std::optional<QStringList> { return RelatorioSemMatricula(lista, imp.TipoColuna == 3 ? 80 : 40); },
            false))
        log(QStringLiteral("Relatório de clientes sem matrícula não impresso."));
    return false;
}

// ---- Account-movement files ---------------------------------------------------------------------

QString GerarNomeArquivoCorvimar(const QDate &dia)
{
    // SalvarArquivosCorvimar and EnviarArquivo both build the file name from this and add .txt, so
    // the file written is the one looked for later: 5 March 2024 gives 05032024.txt.
    return dia.toString(QStringLiteral("ddMMyyyy"));
}

// Writes the records of one day twice: as plain text into sPathCtaClienteTemp, from where
// EnviarArquivo sends them, and enciphered record by record into sPathCtaCliente. True needs both
// files; when the first fails the second is not tried.
bool SalvarArquivosCorvimar(const QStringList &registros, const QDate &dia)
{
    const QString nome = GerarNomeArquivoCorvimar(dia) + QStringLiteral(".txt");
    if (!gravar(MDIdentity->sPathCtaClienteTemp + nome, juntarLinhas(registros)))
        return false;
    QStringList cifrados;
    const QString chave = U_cipher::cipherKey(U_cipher::CipherKey::StringBasica);
    for (const QString &r : registros)
        cifrados << Untfuncoes::Criptografar(r, chave);
    QStringList copia = cifrados;
    // The hash is taken over the enciphered lines with CR LF after each, the last included, which
    // is the text juntarLinhas puts ahead of the hash line. A change to the line ends in one place
    // must be made in the other.
    copia << U_cipher::MD5Hash(cifrados.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    return gravar(MDIdentity->sPathCtaCliente + nome, juntarLinhas(copia));
}

// Writes one movement file for each day that has spending. True means that at least one file was
// written and none failed. A period without spending also returns false, although it is no error,
// so the callers do not offer to send anything.
bool GerarArquivoCorvimar(const std::vector<QDate> &dias, bool mostrar)
{
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false);
    std::vector<GastoMembro> gastos;
    const bool lidos = LerGastos(dias, gastos);
    bool escrito = false, falhou = !lidos;
    QStringList registros;
    QDate dia;
    // Closes the file of the day collected so far and starts an empty one. It does nothing without
    // records, which covers the first row: dia is still invalid then and differs from the row's
    // day.
    auto salvar = [&] {
        if (registros.isEmpty())
            return;
        if (SalvarArquivosCorvimar(registros, dia))
            escrito = true;
        else
            falhou = true;
        registros.clear();
    };
    // Records gather until the day changes. For rows of the 5th, 5th and 6th, the arrival of the
    // 6th saves two records under the 5th, and the call after the loop saves the 6th, which no
    // later row would trigger.
    for (const GastoMembro &g : gastos) {
        if (g.dia != dia) {
            salvar();
            dia = g.dia;
        }
        registros << registroMovimento(g.cartao, g.matricula, g.dia, g.valor, true);
    }
    salvar();
    Untfuncoes::Mensagem(kAtencao, QStringLiteral("Aguarde, processando..."), false, false, false);
    QStringList textos;
    // These quoted dates are only for the log row; the query in LerGastos binds its dates as
    // parameters.
    for (const QDate &d : dias)
        textos << QLatin1Char('\'') + d.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char('\'');
    MDLogs->GravarLogBD(MDIdentity->iLojaPadrao, 145, 4, QStringLiteral("V.CAI_DATA IN (%1) ").arg(textos.join(QLatin1Char(','))));
    if (mostrar && !falhou)
        Untfuncoes::Mensagem(kAtencao, gastos.empty() ? QStringLiteral("Período sem movimentação Corvimar.") : QStringLiteral("Arquivo gerado com sucesso."));
    // A day whose file could not be written must not be sent (and marked) with the others: the
    // whole set waits for the next run.
    return escrito && !falhou;
}

bool ConfirmarEnviarArquivoCtaCliente()
{
    return Untfuncoes::Confirmar(QStringLiteral("Arquivo de movimento Corvimar gerado com sucesso.\rDeseja enviá-lo agora?\r"
                                                "(É necessário estar conectado à Internet)"));
}

namespace {

void enviarComAviso(const std::vector<QDate> &dias)
{
    Untfuncoes::Mensagem(kAtencao, EnviarArquivo(dias) ? QStringLiteral("Arquivo Corvimar enviado com sucesso.")
                                                        : QStringLiteral("Erro ao enviar arquivo Corvimar."));
}

} // namespace

// Writes the files again for days the caller picked, whether or not they were exported before. The
// result says that files were written, not that they were sent.
bool GerarArqCtaClienteDataExportada(int, const std::vector<QDate> &dias)
{
    if (dias.empty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Lista de data vazia."));
        return false;
    }
    const bool escrito = GerarArquivoCorvimar(dias, false);
    // A no leaves the files in place and the days' export mark as it was.
    if (escrito && ConfirmarEnviarArquivoCtaCliente())
        enviarComAviso(dias);
    return escrito;
}

// Collects the days still waiting for export, writes their files and sends them, after a question
// when perguntar is set. A failed read and an empty list both return false without a message from
// here.
bool GerarArqCtaClienteDataNaoExportada(int loja, bool perguntar)
{
    DataSetPtr ds;
    // Only days whose cash is closed are taken, as CAI_ABERTO must be N. A NULL export mark reads
    // as S, so a day that never got a mark is not pending.
    if (MDDatabase->Consultar(QStringLiteral("SELECT CAI_DATA FROM CAIXASITUACAO WHERE LOJ_CODIGO = :LOJ AND CAI_ABERTO = 'N' "
                                             "AND COALESCE(CAI_CTACLIENTEEXPORTADA, 'S') = 'N' ORDER BY CAI_DATA"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    std::vector<QDate> dias;
    for (ds->First(); !ds->Eof(); ds->Next())
        dias.push_back(ds->FieldByName(QStringLiteral("CAI_DATA")).asDate());
    // The files are written with their end messages; the flag only decides whether the operator
    // is asked before they go.
    const bool escrito = GerarArquivoCorvimar(dias, true);
    if (escrito && (!perguntar || ConfirmarEnviarArquivoCtaCliente()))
        enviarComAviso(dias);
    return escrito;
}

// Marks a day without sales of the agreement as exported at once, so it does not wait for a file
// that would never be written. A day with such sales is left unchanged for EnviarArquivo to mark.
// True means that no step failed, not that there was movement. Query and update both run on
// componente, the caller's choice.
bool VerificarMovimentoCorvimar(quint8 modo, quint8 componente, const QDate &dia)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT COUNT(*) AS N FROM VENDA V JOIN VENDACLIENTE VC ON VC.LOJ_CODIGO = V.LOJ_CODIGO "
                                             "AND VC.VCL_CONTROLE = V.VCL_CONTROLE JOIN CADCLIENTE C ON C.LOJ_CODIGO = VC.LOJ_CODIGO "
                                             "AND C.CLI_CODIGO = VC.CLI_CODIGO WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA "
                                             "AND V.VEN_SITUACAO = 'F' AND C.CNV_CODIGO = :CNV"),
                              ds, componente, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", dia}, {"CNV", convenio()}})
        != TMDDatabase::rsOk)
        return false;
    if (ds->FieldByName(QStringLiteral("N")).asInteger() > 0)
        return true;
    return MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_CTACLIENTEEXPORTADA = 'S' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA"),
                                   modo, componente, {{"LOJ", MDIdentity->iLojaPadrao}, {"DATA", dia}})
           == TMDDatabase::rsOk;
}

// Handles each day in a fixed order: send, mark, delete the local file. A failure in between
// leaves the file on disk, so the day can be sent again rather than be lost. If the second of
// three days fails, the first stays marked and the third is not tried.
bool EnviarArquivo(const std::vector<QDate> &dias)
{
    const TransferenciaFTP::Servidor s = servidorEnvio();
    status(QStringLiteral("Conectando com o servidor de destino dos dados..."));
    for (const QDate &dia : dias) {
        const QString nome = GerarNomeArquivoCorvimar(dia) + QStringLiteral(".txt");
        const QString local = MDIdentity->sPathCtaClienteTemp + nome;
        status(QStringLiteral("Enviando o arquivo\r") + nome);
        // A day without a file is not an error: nothing is sent for it, and it goes on to the mark
        // like the others.
        if (QFile::exists(local)) {
            if (!Untfuncoes::EnviarFTP(s, local, nome)) {
                log(QStringLiteral("Falha ao enviar o movimento Corvimar: ") + nome);
                status(QStringLiteral("Desconectando..."));
                fecharStatus();
                return false;
            }
        }
        if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CAIXASITUACAO SET CAI_CTACLIENTEEXPORTADA = 'S' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA"),
                                    3, TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity->iLOJ_CODIGO}, {"DATA", dia}})
            != TMDDatabase::rsOk) {
            status(QStringLiteral("Desconectando..."));
            fecharStatus();
            return false;
        }
        QFile::remove(local);
    }
    status(QStringLiteral("Processo finalizado."));
    status(QStringLiteral("Desconectando..."));
    fecharStatus();
    return true;
}

} // namespace ConvenioCorporativo
