/*
 * Builds the cash reports from lists of sections that share one Contexto, which carries the
 * parameters, the widths, the figures read and the output. Each report first sets up the context,
 * then lets every section collect its figures, and only then lets them write in list order, so a
 * failed read stops the report before its first line. The text forms go to a file or printer,
 * while the fiscal form gathers its lines in memory and sends them at the end. Beside the reports
 * stand the cost of a product level, the redemption of credit vouchers, and the reading and
 * copying of a finished text report.
 */
#include "cash/reports/Untfuncoes_relcaixa.h"

#include "cash/reports/ConsultaRelatorio.h"
#include "cash/reports/ImpressoraRelatorio.h"
#include "cash/reports/SaidaRelatorio.h"
#include "cash/reports/Secoes.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"
#include "fiscal/ecf/Untecf.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_cabecalho.h"
#include "printing/Untfuncoes_impressora.h"
#include "core/ArquivoAtomico.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"

#include <QFile>

#include <optional>

namespace Untfuncoes {

using namespace RelatorioCaixa;

namespace {

const QString kSemPorta = QStringLiteral("A porta de impressão não está definida.");

// Fills only what comes from the parameters; the printer, the widths and the output are left to
// the caller, because they differ between the text and the fiscal form.
Contexto contextoReducao(const ParamReducaoCaixa &p, Tipo tipo)
{
    Contexto c;
    c.tipo = tipo;
    c.LOJ_CODIGO = p.LOJ_CODIGO;
    c.PDV_CODIGO = p.PDV_CODIGO;
    c.CAI_DATA = p.CAI_DATA;
    c.CAI_ABERTURA = p.CAI_ABERTURA;
    c.ExibirValores = p.ExibirValores;
    c.ExibirValoresZerados = p.ExibirValoresZerados;
    c.ImprimirMovProduto = p.ImprimirMovProduto;
    c.ImprimirFlashEstoque = p.ImprimirFlashEstoque;
    // The fiscal form never counts as partial, even when the caller passes Parcial as true.
    c.Parcial = tipo == Tipo::Reducao && p.Parcial;
    c.TipoSaida = p.TipoSaida.toUpper();
    return c;
}

// The sections of the reduction report, text and fiscal printer, in their order.
ListaSecoes secoesReducao(bool fiscal)
{
    // The order of the pushes is the order on paper, and also the order in which the sections
    // collect. A section added here appears in both forms unless it is guarded by fiscal.
    ListaSecoes s;
    s.push_back(std::make_unique<SecaoCabecalhoReducao>());
    s.push_back(std::make_unique<SecaoResultadoOperacional>());
    s.push_back(std::make_unique<SecaoContagemSistema>());
    s.push_back(std::make_unique<SecaoIndicadores>());
    s.push_back(std::make_unique<SecaoTaxasProduto>());
    s.push_back(std::make_unique<SecaoResumoTipoVenda>());
    if (!fiscal)
        s.push_back(std::make_unique<SecaoNfceContingencia>());
    s.push_back(std::make_unique<SecaoMoedaEstrangeira>());
    s.push_back(std::make_unique<SecaoVendaCliente>());
    s.push_back(std::make_unique<SecaoSuprimentos>());
    s.push_back(std::make_unique<SecaoSangrias>());
    s.push_back(std::make_unique<SecaoCancelamentos>());
    s.push_back(std::make_unique<SecaoMovimentoProduto>());
    s.push_back(std::make_unique<SecaoProdutoDebito>());
    s.push_back(std::make_unique<SecaoPerdaEstoque>());
    s.push_back(std::make_unique<SecaoEntradaEstoque>());
    s.push_back(std::make_unique<SecaoFlashEstoque>());
    s.push_back(std::make_unique<SecaoAssinatura>());
    return s;
}

// Reads every figure of the reduction before a line is written, under the wait message, which
// stays up for the writing. False (the operator told) when a read failed: nothing is printed.
bool coletarReducao(Contexto &c, const ListaSecoes &secoes, std::optional<MensagemEspera> &espera)
{
    // The message is built inside the caller's optional, so it outlives this function and goes
    // away when the caller returns.
    espera.emplace();
    try {
        // With the values hidden the movement is not read at all; the opening is read in either
        // case, and both come before the sections collect.
        if (c.ExibirValores)
            LerMovimento(c);
        LerAbertura(c);
        for (const auto &s : secoes)
            s->coletar(c);
    } catch (const FalhaLeitura &) {
        // The wait message has to go before the dialog opens, or both would be up together. Only
        // FalhaLeitura is handled here; any other exception passes through to the caller.
        espera.reset();
        Mensagem(kAtencao, TextoFalhaLeitura());
        return false;
    }
    return true;
}

} // namespace

bool ImprimirReducaoCaixa(const ParamReducaoCaixa &p)
{
    Contexto c = contextoReducao(p, Tipo::Reducao);
    if (c.modoImpressora()) {
        DadosImpressora(PerfilReducao, c.Impressora);
        // Checked before any query, so a missing port costs the operator no wait.
        if (Empty(c.Impressora.Porta)) {
            Mensagem(kAtencao, kSemPorta);
            return false;
        }
        c.LarguraRelatorio = larguraRelatorio(c.Impressora);
        c.LarguraComprimida = larguraComprimida(c.Impressora);
    } else {
        c.Impressora = tImpressora();
        // A file has no printer profile to take widths from, so normal and compressed lines both
        // get 54 columns.
        c.LarguraRelatorio = c.LarguraComprimida = 54;
    }
    const ListaSecoes secoes = secoesReducao(false);
    std::optional<MensagemEspera> espera;
    if (!coletarReducao(c, secoes, espera))
        return false;
    // The destination is opened only after every read has succeeded, so a failed read leaves an
    // earlier file at that path as it was.
    ArquivoImpressao F;
    if (!abrirDestino(c, F, p.Arquivo))
        return false;
    DestinoTexto saida(F);
    iniciarSaida(c, F, saida);
    for (const auto &s : secoes)
        s->escrever(c);
    // The closing lines, the pause and the cut all come before fechar, which ends the output.
    finalImpressora(c, F, saida);
    c.pausarReducao(100);
    guilhotina(c);
    F.fechar();
    return true;
}

bool ImprimirReducaoFiscal(const ParamReducaoCaixa &p)
{
    TMDCore &md = ModuloAtual();
    Contexto c = contextoReducao(p, Tipo::ReducaoFiscal);
    // Both widths are fixed at 48 columns; no printer profile is read for this form.
    c.LarguraRelatorio = c.LarguraComprimida = 48;
    const int modelo = MDIdentity(md).iECF;
    const bool mfd = MDIdentity(md).dDadosECF.ECF_MFD;
    // Both conditions are needed for the other character: model 7 without ECF_MFD still gets the
    // space.
    DestinoLista lista(modelo == 7 && mfd ? QStringLiteral("\u00FE") : QStringLiteral(" "));
    // The context holds only a pointer to this local list, so the list must live until the last
    // section has written.
    c.saida = &lista;
    const ListaSecoes secoes = secoesReducao(true);
    std::optional<MensagemEspera> espera;
    if (!coletarReducao(c, secoes, espera))
        return false;
    for (const auto &s : secoes)
        s->escrever(c);

    // A printer that does not open the management report prints nothing; the reduction is not
    // confirmed without its report.
    return ImprimirRelatorioGerencial(lista.linhas(), modelo, mfd);
}

// Prints the closing or writes it to a file, and hands back the cash count for the caller. A
// return before the count section has been written leaves escrito false and the difference and
// operator at their defaults.
ResultadoFechato ImprimirFechato(const ParamFechato &p)
{
    ResultadoFechato r;
    TMDCore &md = ModuloAtual();
    const bool integracao = p.TipoSaida == QLatin1String("G");
    if (integracao)
        MDLogs(md).GravarLogPDVTXT(QStringLiteral("ExpIntegracao"),
                           QStringLiteral("Gerando Arquivo de Fechamento | DATA = %1 | PDV = %2 | ABERTURA = %3 | "
                                          "EXIBE_VALOR_ZERADO = %4 | FLASH_ESTOQUE = %5")
                               .arg(p.CAI_DATA.toString(QStringLiteral("dd/MM/yyyy")))
                               .arg(p.PDV_CODIGO)
                               .arg(p.CAI_ABERTURA)
                               .arg(p.ExibirValoresZerados ? QStringLiteral("Sim") : QStringLiteral("Não"),
                                    p.FlashEstoque ? QStringLiteral("Sim") : QStringLiteral("Não")));
    Contexto c;
    c.tipo = Tipo::Fechamento;
    c.LOJ_CODIGO = p.LOJ_CODIGO;
    c.PDV_CODIGO = p.PDV_CODIGO;
    c.CAI_DATA = p.CAI_DATA;
    c.CAI_ABERTURA = p.CAI_ABERTURA;
    c.ExibirValoresZerados = p.ExibirValoresZerados;
    c.ImprimirFlashEstoque = p.FlashEstoque;
    c.TipoSaida = p.TipoSaida.toUpper();
    // The first log line looks at the mode as passed; the end and the errors at the mode
    // upper-cased, so a "g" still logs its result.
    const bool integracaoFinal = c.TipoSaida == QLatin1String("G");
    // Both file modes take the product movement without asking, and a width of 0 or less becomes
    // 80: 48 stays 48, 0 gives 80.
    if (c.TipoSaida == QLatin1String("V") || c.TipoSaida == QLatin1String("G")) {
        c.ImprimirMovProduto = true;
        c.LarguraRelatorio = c.LarguraComprimida = p.Largura > 0 ? p.Largura : 80;
    } else {
        // Any other value, an empty one included, is treated as the printer.
        c.TipoSaida = QStringLiteral("I");
        DadosImpressora(PerfilFechamento, c.Impressora);
        // The closing was asked for on paper: without a printer the operator is told why not.
        if (const QString motivo = MotivoSemImpressao(c.Impressora); !motivo.isEmpty()) {
            Mensagem(kAtencao, motivo);
            return r;
        }
        // Asked before the wait message goes up and before the sections collect.
        c.ImprimirMovProduto = Confirmar(QStringLiteral("Deseja imprimir movimentação de produto?"));
        c.LarguraRelatorio = larguraRelatorio(c.Impressora);
        c.LarguraComprimida = larguraComprimida(c.Impressora);
    }

    auto contagem = std::make_unique<SecaoContagemNumerario>();
    // The count section is moved into the list below, but the object itself stays where it is, so
    // this pointer remains valid as long as secoes lives. It is how the difference is read back
    // later.
    SecaoContagemNumerario *secaoContagem = contagem.get();
    ListaSecoes secoes;
    secoes.push_back(std::make_unique<SecaoCabecalhoFechamento>());
    secoes.push_back(std::make_unique<SecaoResultadoOperacional>());
    secoes.push_back(std::move(contagem));
    secoes.push_back(std::make_unique<SecaoEstatisticas>());
    secoes.push_back(std::make_unique<SecaoTaxasProduto>());
    secoes.push_back(std::make_unique<SecaoResumoTipoVenda>());
    secoes.push_back(std::make_unique<SecaoMoedaEstrangeira>());
    secoes.push_back(std::make_unique<SecaoVendaCliente>());
    secoes.push_back(std::make_unique<SecaoNotaManual>());
    secoes.push_back(std::make_unique<SecaoSuprimentos>());
    secoes.push_back(std::make_unique<SecaoSangrias>());
    secoes.push_back(std::make_unique<SecaoRetiradaCofre>());
    secoes.push_back(std::make_unique<SecaoCancelamentos>());
    secoes.push_back(std::make_unique<SecaoMovimentoProdutoCusto>());
    secoes.push_back(std::make_unique<SecaoResumoGrupo>());
    secoes.push_back(std::make_unique<SecaoProdutoDebito>());
    secoes.push_back(std::make_unique<SecaoPerdaEstoque>());
    secoes.push_back(std::make_unique<SecaoEntradaEstoque>());
    secoes.push_back(std::make_unique<SecaoFlashEstoque>());
    secoes.push_back(std::make_unique<SecaoFaturamentoPeriodo>());
    secoes.push_back(std::make_unique<SecaoNfceContingencia>());

    MensagemEspera espera;
    ArquivoImpressao F;
    // The integration file is read by another program: written beside its name and moved into
    // place once whole, so the log names the file the outside system gets.
    const QString escrita = integracaoFinal ? p.Arquivo + QStringLiteral(".ger") : p.Arquivo;
    try {
        // Unlike in the reduction, the movement is read every time here, as ParamFechato has no
        // switch to hide the values.
        LerMovimento(c);
        LerAbertura(c);
        for (const auto &s : secoes)
            s->coletar(c);
        if (!abrirDestino(c, F, escrita))
            return r;
        DestinoTexto saida(F);
        iniciarSaida(c, F, saida);
        for (const auto &s : secoes) {
            s->escrever(c);
            // The result is taken as soon as the count section has written. If a later section
            // then throws in mode "V" or "I", the caller still gets escrito as true with the
            // difference; in mode "G" the handlers below set it back to false.
            if (s.get() == secaoContagem) {
                r.escrito = true;
                r.Diferenca = secaoContagem->diferenca;
                r.Operador = c.abertura.OPERADOR;
            }
        }
        c.linha(QString(), 2);
        finalImpressora(c, F, saida);
        guilhotina(c);
        // The file must be closed before it is read back below, so that everything written is in
        // it.
        F.fechar();
        if (integracaoFinal) {
            QFile parcial(escrita);
            if (!parcial.open(QIODevice::ReadOnly))
                throw std::runtime_error(parcial.errorString().toStdString());
            // The whole content is held in memory before the working file is removed; the final
            // name is then written in one step. A failure here throws to the std::exception
            // handler below, which logs it.
            const QByteArray conteudo = parcial.readAll();
            parcial.close();
            QFile::remove(escrita);
            QString erro;
            if (!gravarArquivoAtomico(p.Arquivo, conteudo, erro))
                throw std::runtime_error(erro.toStdString());
        }
    } catch (const FalhaLeitura &e) {
        if (integracaoFinal) {
            // In integration mode the failure goes to the log and the working file is removed; in
            // the other modes the operator gets a message instead.
            QFile::remove(escrita);
            r.escrito = false; // no file for the outside system
            MDLogs(md).GravarLogPDVTXT(QStringLiteral("ExpIntegracao"), QStringLiteral("Erro na geração | ") + QString::fromUtf8(e.what()));
        } else {
            Mensagem(kAtencao, TextoFalhaLeitura());
        }
        return r;
    } catch (const std::exception &e) {
        // toStdString gives UTF-8, so reading it back as UTF-8 keeps the accents of the messages
        // thrown above.
        const QString erro = QString::fromUtf8(e.what());
        if (integracaoFinal) {
            QFile::remove(escrita);
            r.escrito = false;
            MDLogs(md).GravarLogPDVTXT(QStringLiteral("ExpIntegracao"), QStringLiteral("Erro na geração | ") + erro);
        } else {
            Mensagem(kAtencao, QStringLiteral("Erro na geração do arquivo: ") + erro);
        }
        return r;
    }
    // Reached only when nothing was thrown, since both handlers return on their own.
    if (integracaoFinal)
        MDLogs(md).GravarLogPDVTXT(QStringLiteral("ExpIntegracao"), QStringLiteral("Gerado com sucesso | ") + p.Arquivo);
    return r;
}

// Each sheet item is multiplied by every matching movement row, and the movement's own quantity
// plays no part. A sheet quantity of 0.2 with two movements at unit values 10 and 12 gives 0.2 *
// 10 + 0.2 * 12 = 4.40.
bool CustoItem(int LOJ_CODIGO, const QDate &CAI_DATA, int PDV_CODIGO, int CAI_ABERTURA, int DPE_CODIGO, int PRO_CODIGO, int PNI_NIVEL,
               Currency &TotVlrUnit, Currency &TotCustoMedio)
{
    // Cleared first, so the caller's variables hold zero, not old figures, when the query fails.
    TotVlrUnit = TotCustoMedio = Currency();
    QString sql = QStringLiteral("SELECT SUM(F.FCT_QTDE * E.EVD_VLRUNIT) AS TOTVLRUNIT, SUM(F.FCT_QTDE * E.EVD_CUSTOMEDIO) AS TOTCUSTOMEDIO "
                                 "FROM FICHATECNICA F "
                                 "INNER JOIN ESTVENDA E ON E.LOJ_CODIGO = F.LOJ_CODIGO AND E.ITE_CODIGO = F.ITE_CODIGO "
                                 "INNER JOIN CAIXA C ON C.LOJ_CODIGO = E.LOJ_CODIGO AND C.PDV_CODIGO = E.PDV_CODIGO "
                                 "AND C.CAI_DATA = E.CAI_DATA AND C.CAI_ABERTURA = E.CAI_ABERTURA "
                                 "WHERE F.LOJ_CODIGO = :LOJ AND F.PRO_CODIGO = :PRO AND F.PNI_NIVEL = :PNI AND E.DPE_CODIGO = :DPE "
                                 "AND E.CAI_DATA = :DATA");
    SqlParams p{{"LOJ", LOJ_CODIGO}, {"PRO", PRO_CODIGO}, {"PNI", PNI_NIVEL}, {"DPE", DPE_CODIGO}, {"DATA", CAI_DATA}};
    // The test is for above zero, so a negative terminal or opening acts like 0 and adds no
    // condition.
    if (PDV_CODIGO > 0) {
        sql += QStringLiteral(" AND E.PDV_CODIGO = :PDV");
        p.push_back({"PDV", PDV_CODIGO});
    }
    if (CAI_ABERTURA > 0) {
        sql += QStringLiteral(" AND E.CAI_ABERTURA = :ABE");
        p.push_back({"ABE", CAI_ABERTURA});
    }
    // This condition is what the join with CAIXA is for. Naming a terminal or an opening lifts it,
    // so an opening that is still open then counts too.
    if (PDV_CODIGO <= 0 && CAI_ABERTURA <= 0)
        sql += QStringLiteral(" AND C.CAI_SITUACAO = 'F'");
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return false;
    // A sum without GROUP BY returns one row even when no movement matches, with null in both
    // columns; the zeros set at the top cover a result without rows.
    if (!ds->IsEmpty()) {
        TotVlrUnit = ds->FieldByName(QStringLiteral("TOTVLRUNIT")).asCurrency();
        TotCustoMedio = ds->FieldByName(QStringLiteral("TOTCUSTOMEDIO")).asCurrency();
    }
    return true;
}

// Picks the query by origin, then runs one loop for both, which works because both queries return
// the same three columns and take the same four parameters. The store is the default one of the
// current module, not a parameter.
bool BaixarContraVale(const QString &Origem, const QDate &CAI_DATA, int CAI_ABERTURA, int PDV_CODIGO)
{
    TMDCore &md = ModuloAtual();
    const QString origem = Origem.toUpper();
    QString sql;
    if (origem == QLatin1String("V"))
        sql = QStringLiteral("SELECT R.CVA_CODIGO, R.CVA_RHORA, R.CVA_RUSUARIO FROM RELVENDAFINALCVALE R "
                             "INNER JOIN VENDA V ON V.LOJ_CODIGO = R.LOJ_CODIGO AND V.CAI_DATA = R.CAI_DATA "
                             "AND V.VEN_CONTROLE = R.VEN_CONTROLE "
                             "WHERE V.LOJ_CODIGO = :LOJ AND V.CAI_DATA = :DATA AND V.CAI_ABERTURA = :ABE "
                             "AND V.PDV_CODIGO = :PDV AND V.VEN_SITUACAO = 'F'");
    else if (origem == QLatin1String("P"))
        sql = QStringLiteral("SELECT R.CVA_CODIGO, R.CVA_RHORA, R.CVA_RUSUARIO FROM RELVENDACLIENTEPAGTOFINALCV R "
                             "INNER JOIN VENDACLIENTEPAGTO VP ON R.LOJ_CODIGO = VP.LOJ_CODIGO "
                             "AND R.VCL_CONTROLE = VP.VCL_CONTROLE AND R.VCL_NUMPAGTO = VP.VCP_NUMPAGTO "
                             "WHERE VP.LOJ_CODIGO = :LOJ AND VP.CAI_DATA = :DATA AND VP.CAI_ABERTURA = :ABE "
                             "AND VP.PDV_CODIGO = :PDV AND VP.VCP_CANCELADO = 'N'");
    else
        return false;
    const SqlParams filtro{{QStringLiteral("LOJ"), MDIdentity(md).iLojaPadrao},
                           {QStringLiteral("DATA"), CAI_DATA},
                           {QStringLiteral("ABE"), CAI_ABERTURA},
                           {QStringLiteral("PDV"), PDV_CODIGO}};
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(sql, ds, TMDDatabase::ibtPrincipal, filtro) != TMDDatabase::rsOk)
        return false;
    // With no voucher found the loop does not run and the result is true. The update does not look
    // at the voucher's present state, so a second run for the same opening writes the same values
    // again.
    bool ok = true;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // Kept as the value the database gave, without a detour through text, and bound unchanged
        // in the update.
        const SqlValue hora = ds->FieldByName(QStringLiteral("CVA_RHORA"));
        const SqlParams p{{QStringLiteral("DATA"), CAI_DATA},
                          {QStringLiteral("ABE"), CAI_ABERTURA},
                          {QStringLiteral("PDV"), PDV_CODIGO},
                          {QStringLiteral("HORA"), hora},
                          {QStringLiteral("USU"), ds->FieldByName(QStringLiteral("CVA_RUSUARIO")).asString()},
                          {QStringLiteral("LOJ"), MDIdentity(md).iLojaPadrao},
                          {QStringLiteral("CVA"), ds->FieldByName(QStringLiteral("CVA_CODIGO")).asInteger()}};
        // A voucher that fails is reported by the data module; the others are still marked and
        // the caller learns that one failed.
        if (MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CONTRAVALE SET CVA_SITUACAO = 'R', CVA_RDATA = :DATA, "
                                          "CVA_RABERTURA = :ABE, CVA_RPDV = :PDV, CVA_RHORA = :HORA, CVA_RUSUARIO = :USU "
                                          "WHERE LOJ_CODIGO = :LOJ AND CVA_CODIGO = :CVA"),
                           0, TMDDatabase::ibtPrincipal, p)
            != TMDDatabase::rsOk)
            ok = false;
    }
    return ok;
}

namespace {

// Tells a file that cannot be opened (nullopt, with the reason in erro) from an empty one, which
// gives an empty text.
std::optional<QString> lerTextoRelatorio(const QString &arquivo, QString &erro)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = f.errorString();
        return std::nullopt;
    }
    // Latin-1 turns each byte into the character of the same number, so no byte can fail to
    // convert: 0xE7 becomes "ç". The file is opened without text mode, so the carriage returns
    // arrive and are removed here; one without a line feed disappears without leaving a line
    // break.
    QString texto = QString::fromLatin1(f.readAll());
    texto.remove(QLatin1Char('\r'));
    return texto;
}

} // namespace

// The reason for a failure is dropped, so the caller cannot tell an unreadable file from an empty
// one.
QString TextoArquivoRelatorio(const QString &Arquivo)
{
    QString erro;
    return lerTextoRelatorio(Arquivo, erro).value_or(QString());
}

bool SalvarCopiaRelatorio(const QString &Arquivo, const QString &Destino, QString &Erro)
{
    const std::optional<QString> texto = lerTextoRelatorio(Arquivo, Erro);
    // The test is whether a text was read, not whether it has content: an empty report is copied
    // as an empty file. When reading fails the writer is not called, so Destino is not touched and
    // Erro keeps the reason from the read.
    return texto && gravarArquivoAtomico(Destino, texto->toUtf8(), Erro);
}

} // namespace Untfuncoes
