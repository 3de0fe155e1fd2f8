/*
 * Builds the daily cash report from a list of sections that first read and then write.
 * secoesDiario fixes their order, contextoDiario fills the Contexto they share, and coletar runs
 * the whole reading pass before the first escrever, so a refused read ends the run with no
 * half-written report. ImprimirCaixaDiario sends the lines to a viewer file, the report printer or
 * the integration file, while LinhasCaixaDiarioFiscal gathers them in a list that
 * ImprimirCaixaDiarioFiscal passes to the fiscal printer. The two sections defined here keep what
 * they read in their own members between the passes.
 */
#include "cash/reports/CaixaDiario.h"

#include "cash/reports/ConsultaRelatorio.h"
#include "cash/reports/SaidaRelatorio.h"
#include "cash/reports/Secoes.h"
#include "core/ArquivoAtomico.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/Untfuncoes_text.h"
#include "fiscal/ecf/Untecf.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_cabecalho.h"
#include "printing/Untfuncoes_impressora.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace RelatorioCaixa {

namespace {

QString dataCurta(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The title block: the day's first opening and its closing (text report), or the date alone
// (fiscal report).
class SecaoCabecalhoDiario : public Secao
{
public:
    void coletar(Contexto &c) override
    {
        if (c.fiscal())
            return;
        // The earliest first opening of any terminal of the store the program works on.
        Consulta q(QStringLiteral("SELECT FIRST 1 C.CAI_HRABERTURA, S.CAI_DTFECHAMENTO, S.CAI_HRFECHAMENTO, S.CAI_SEQUENCIA "
                                  "FROM CAIXA C INNER JOIN CAIXASITUACAO S ON S.LOJ_CODIGO = C.LOJ_CODIGO "
                                  "AND S.CAI_DATA = C.CAI_DATA WHERE C.LOJ_CODIGO = :LOJ AND C.CAI_DATA = :DATA "
                                  "AND C.CAI_ABERTURA = 1 ORDER BY C.CAI_HRABERTURA"),
                   {{QStringLiteral("LOJ"), MDIdentity->iLOJ_CODIGO}, {QStringLiteral("DATA"), c.CAI_DATA}});
        // With no first opening found m_lido stays false, and escrever then leaves the closing
        // date blank; "Não Disponível" is kept for a day that was found but has no closing date.
        if (q.vazia())
            return;
        m_abertura = q.hora("CAI_HRABERTURA");
        const QDate fechamento = q.data("CAI_DTFECHAMENTO");
        m_fechamento = fechamento.isValid() ? dataCurta(fechamento) : QStringLiteral("Não Disponível");
        m_horaFechamento = q.hora("CAI_HRFECHAMENTO");
        m_sequencia = q.texto("CAI_SEQUENCIA");
        m_lido = true;
    }

    void escrever(Contexto &c) override
    {
        const QString pdv = c.PDV_CODIGO > 0 ? QStringLiteral(" PDV: ") + QString::number(c.PDV_CODIGO) : QString();
        if (c.fiscal()) {
            c.titulo(QStringLiteral("CAIXA DIARIO"));
            c.regra();
            c.linha(QStringLiteral("Data Abertura....: ") + dataCurta(c.CAI_DATA) + pdv);
            c.regra();
            return;
        }
        TMDCore &md = ModuloAtual();
        QString titulo = QStringLiteral("CAIXA DIARIO");
        if (!m_sequencia.trimmed().isEmpty())
            titulo += QStringLiteral(" (Sequência: ") + m_sequencia + QLatin1Char(')');
        // On the printer the title is set in expanded type, so it is centred over half the
        // columns: with a width of 48, PadC gets 24. The switch-off code ends the same line, or
        // the lines after it would be expanded too.
        if (c.modoImpressora())
            c.linha(c.Impressora.AExpandido + Untfuncoes::PadC(titulo, c.LarguraRelatorio / 2) + c.Impressora.DExpandido);
        else
            c.titulo(titulo);
        c.regra();
        c.linha(QStringLiteral("CNPJ: ") + MDIdentity(md).sLOJ_CNPJ + QStringLiteral(" / IE: ") + MDIdentity(md).sLOJ_IE);
        c.linha(MDIdentity(md).sLOJ_FANTASIA);
        c.regra();
        c.linha(QStringLiteral("Data Abertura....: ") + dataCurta(c.CAI_DATA) + sp + m_abertura);
        c.linha(QStringLiteral("Data Fechamento..: ") + (m_lido ? m_fechamento : QString()) + sp + m_horaFechamento);
        if (!pdv.isEmpty())
            c.linha(pdv);
        c.regra();
    }

private:
    bool m_lido = false;
    QString m_abertura, m_fechamento, m_horaFechamento, m_sequencia;
};

// "*** ABERTURA DE CAIXA ***": each closed opening of the day with its fund and gross sales.
class SecaoAberturasDia : public Secao
{
public:
    // Reads the openings in situation 'F' and, by a subquery for each, the gross of its sales in
    // situation 'F'. A sale without a VENDANFE row counts as type 'V' through COALESCE, while a
    // sale with another type stays out. An opening with no sales gives a null sum, which is read
    // as zero.
    void coletar(Contexto &c) override
    {
        // Cleared first so that a second collection with the same section does not list the
        // openings twice.
        m_linhas.clear();
        // An opening whose operator is not registered is left out.
        Consulta q(QStringLiteral("SELECT C.PDV_CODIGO, C.CAI_ABERTURA, O.FUN_NOME AS OPERADOR, C.CAI_VLRINICIAL, "
                                  "(SELECT SUM(V.VEN_VLRBRUTO) FROM VENDA V LEFT JOIN VENDANFE vn ON vn.LOJ_CODIGO = V.LOJ_CODIGO "
                                  " AND vn.CAI_DATA = V.CAI_DATA AND vn.VEN_CONTROLE = V.VEN_CONTROLE "
                                  " WHERE V.LOJ_CODIGO = C.LOJ_CODIGO AND V.PDV_CODIGO = C.PDV_CODIGO AND V.CAI_DATA = C.CAI_DATA "
                                  " AND V.CAI_ABERTURA = C.CAI_ABERTURA AND V.VEN_SITUACAO = 'F' "
                                  " AND COALESCE(vn.VNE_TIPONF, 'V') = 'V') AS FB "
                                  "FROM CAIXA C INNER JOIN CADFUNCIONARIO O ON O.LOJ_CODIGO = C.LOJ_CODIGO "
                                  "AND O.FUN_CODIGO = C.CAI_OPERADOR WHERE ")
                       + c.escopo(QStringLiteral("C"), false)
                       + QStringLiteral("AND C.CAI_SITUACAO = 'F' ORDER BY C.PDV_CODIGO, C.CAI_ABERTURA"),
                   c.filtro());
        for (q.primeiro(); !q.fim(); q.proximo())
            m_linhas.push_back({int(q.inteiro("PDV_CODIGO")), int(q.inteiro("CAI_ABERTURA")), q.texto("OPERADOR"),
                                q.valor("CAI_VLRINICIAL"), q.valor("FB")});
    }

    void escrever(Contexto &c) override
    {
        const int w = c.LarguraRelatorio;
        c.titulo(QStringLiteral("*** ABERTURA DE CAIXA ***"));
        c.linha(QStringLiteral("PDV ABER F. INIC. FAT BRUTO OPERADOR"));
        Currency inicial, bruto;
        for (const Linha &l : m_linhas) {
            // The name takes what the fixed columns leave: 3 + 3 + 8 + 9 characters and four
            // blanks make 27, so 21 remain on 48 columns and 53 on 80. A change to one of these
            // widths must be carried to the dashes and totals below.
            c.linha(Numero(l.pdv, 3) + sp + Numero(l.abertura, 3) + sp + Valor(l.inicial, 8, QStringLiteral("#,##0.00")) + sp
                    + Valor(l.fb, 9, QStringLiteral("##,##0.00")) + sp
                    + Untfuncoes::AcertaTexto(l.operador, QLatin1Char('E'), w - 27));
            inicial += l.inicial;
            bruto += l.fb;
        }
        // The eight blanks stand under the terminal and opening columns (3 + 1 + 3 + 1), which
        // puts the dashes and the totals under the two money columns.
        c.linha(QString(8, sp) + QString(8, QLatin1Char('-')) + sp + QString(9, QLatin1Char('-')));
        c.linha(QString(8, sp) + Valor(inicial, 8, QStringLiteral("##,##0.00")) + sp + Valor(bruto, 9, QStringLiteral("##,##0.00")));
        c.regra(QLatin1Char('='));
    }

private:
    struct Linha
    {
        int pdv = 0, abertura = 0;
        QString operador;
        Currency inicial, fb;
    };
    std::vector<Linha> m_linhas;
};

// The sections of the daily report in their order; the text report adds the safe collections
// and the pending NFC-e, which the fiscal one has not.
ListaSecoes secoesDiario(bool fiscal)
{
    // The order here is the order on paper, because both passes walk this list. A section placed
    // inside a !fiscal test is neither read nor written for the fiscal report, so its queries are
    // not run there either.
    ListaSecoes s;
    s.push_back(std::make_unique<SecaoCabecalhoDiario>());
    s.push_back(std::make_unique<SecaoAberturasDia>());
    s.push_back(std::make_unique<SecaoResultadoOperacional>());
    s.push_back(std::make_unique<SecaoContagemNumerario>());
    s.push_back(std::make_unique<SecaoIndicadores>());
    s.push_back(std::make_unique<SecaoVendaCliente>());
    s.push_back(std::make_unique<SecaoNotaManual>());
    s.push_back(std::make_unique<SecaoTaxasProduto>());
    s.push_back(std::make_unique<SecaoResumoTipoVenda>());
    s.push_back(std::make_unique<SecaoMoedaEstrangeira>());
    s.push_back(std::make_unique<SecaoSuprimentos>());
    s.push_back(std::make_unique<SecaoSangrias>());
    if (!fiscal)
        s.push_back(std::make_unique<SecaoRetiradaCofre>());
    s.push_back(std::make_unique<SecaoCancelamentos>());
    s.push_back(std::make_unique<SecaoMovimentoProdutoCusto>());
    s.push_back(std::make_unique<SecaoResumoGrupo>());
    s.push_back(std::make_unique<SecaoProdutoDebito>());
    s.push_back(std::make_unique<SecaoPerdaEstoque>());
    s.push_back(std::make_unique<SecaoEntradaEstoque>());
    s.push_back(std::make_unique<SecaoFaturamentoPeriodo>());
    if (!fiscal)
        s.push_back(std::make_unique<SecaoNfceContingencia>());
    return s;
}

Contexto contextoDiario(Tipo tipo, int loja, const QDate &data, bool zerados, int pdv)
{
    Contexto c;
    c.tipo = tipo;
    c.LOJ_CODIGO = loja;
    c.PDV_CODIGO = pdv > 0 ? pdv : 0;
    c.CAI_DATA = data;
    c.CAI_ABERTURA = 0;
    c.ExibirValoresZerados = zerados;
    return c;
}

// LerMovimento and LerAbertura take the context by reference and come before the sections, so what
// they leave in it is there for the sections to use. An exception from one of these steps goes
// straight to the caller, with no line written yet.
void coletar(Contexto &c, const ListaSecoes &secoes)
{
    LerMovimento(c);
    LerAbertura(c);
    for (const auto &s : secoes)
        s->coletar(c);
}

} // namespace

} // namespace RelatorioCaixa

namespace Untfuncoes {

using namespace RelatorioCaixa;

// sPathIntegracao is joined without a separator, so it must already end in one. "Bar/Sul" becomes
// "Bar Sul" and 5 March 2024 becomes 05032024; a second run for the same day and store yields the
// same path.
QString NomeArquivoCaixaDiario(const TMDCore &m, const QDate &CAI_DATA)
{
    // The trade name becomes part of a file name: nothing in it may name another folder.
    QString fantasia = TiraAcentoAnsi(MDIdentity(m).sLOJ_FANTASIA);
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')})
        fantasia.replace(c, QLatin1Char(' '));
    return MDIdentity(m).sPathIntegracao + QStringLiteral("CxDiario_FRQ") + StrZero(MDIdentity(m).sLOJ_CODFRSITE, 4) + QStringLiteral("_LJ")
           + StrZero(MDIdentity(m).sLOJ_CODLJSITE, 4) + QLatin1Char('_') + CAI_DATA.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('_')
           + fantasia + QStringLiteral(".txt");
}

// Settles the destination and the widths, then collects, writes and closes inside one try block.
// r.escrito turns true after these steps have passed, so the earlier returns report false,
// whatever the reason.
ResultadoCaixaDiario ImprimirCaixaDiario(const ParamCaixaDiario &p)
{
    ResultadoCaixaDiario r;
    TMDCore &md = ModuloAtual();
    const QString log = QStringLiteral("ExpIntegracao");
    Contexto c = contextoDiario(Tipo::Diario, p.LOJ_CODIGO, p.CAI_DATA, p.ExibirValoresZerados, p.PDV_CODIGO);
    // Upper-cased before the comparisons, so "g" and "v" work like "G" and "V"; the last branch
    // below turns other text into "I".
    c.TipoSaida = p.TipoSaida.toUpper();
    const bool integracao = c.TipoSaida == QLatin1String("G");
    QString arquivo;
    if (integracao) {
        arquivo = NomeArquivoCaixaDiario(md, p.CAI_DATA);
        QDir().mkpath(QFileInfo(arquivo).absolutePath()); // a folder that cannot be made fails below, in the log
        MDLogs(md).GravarLogPDVTXT(log, QStringLiteral("Gerando Arquivo de Caixa Diário | DATA = ") + dataCurta(p.CAI_DATA)
                                    + QStringLiteral(" | EXIBE_VALOR_ZERADO = ")
                                    + (p.ExibirValoresZerados ? QStringLiteral("Sim") : QStringLiteral("Não")));
    } else if (c.TipoSaida == QLatin1String("V")) {
        c.ImprimirMovProduto = true;
        arquivo = p.Arquivo.isEmpty() ? ArquivoTemporario(QStringLiteral("CAIXADIARIO.TXT")) : p.Arquivo;
    } else {
        c.TipoSaida = QStringLiteral("I");
        DadosImpressora(PerfilCaixaDiario, c.Impressora);
        if (Empty(c.Impressora.Porta)) {
            Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("A porta de impressão não está definida."));
            return r;
        }
        c.ImprimirMovProduto = Confirmar(QStringLiteral("Deseja imprimir movimentação de produto?"));
    }
    if (c.modoImpressora()) {
        c.LarguraRelatorio = larguraRelatorio(c.Impressora);
        c.LarguraComprimida = larguraComprimida(c.Impressora);
    } else {
        c.LarguraRelatorio = c.LarguraComprimida = 80;
    }

    MensagemEspera espera;
    // The integration file is written beside its final name and moved into place once whole.
    const QString escrita = integracao ? arquivo + QStringLiteral(".ger") : arquivo;
    try {
        const ListaSecoes secoes = secoesDiario(false);
        // Collecting comes before abrirDestino: when a read throws, the destination has not been
        // opened yet.
        coletar(c, secoes);
        ArquivoImpressao F;
        if (!abrirDestino(c, F, escrita))
            return r;
        DestinoTexto saida(F);
        iniciarSaida(c, F, saida);
        for (const auto &s : secoes)
            s->escrever(c);
        if (c.modoImpressora()) {
            if (!c.Impressora.CMDGuilhotina.isEmpty()) {
                for (int i = 0; i < c.Impressora.AjusteBobina; ++i)
                    c.linha(QString());
                c.linha(c.Impressora.CMDGuilhotina);
                c.linha(QStringLiteral("."));
            }
            // Narrow printers not marked "S" in Termica also get CabecalhoCupom, which is handed
            // the output's counter, so this call has to come after the last line is written.
            if (c.Impressora.Termica != QLatin1String("S") && c.LarguraRelatorio != 80)
                CabecalhoCupom(F, saida.contador(), c.Impressora);
        }
        // The file has to be closed before it is reopened below, or buffered text could be absent
        // from what is read back.
        F.fechar();
        if (integracao) {
            QFile parcial(escrita);
            if (!parcial.open(QIODevice::ReadOnly))
                throw std::runtime_error(parcial.errorString().toStdString());
            const QByteArray conteudo = parcial.readAll();
            parcial.close();
            // The whole content is in memory by now, so the ".ger" file can go before the final
            // one is written. A failed write throws into the catch below, where removing the
            // absent file again does no harm.
            QFile::remove(escrita);
            QString erro;
            if (!gravarArquivoAtomico(arquivo, conteudo, erro))
                throw std::runtime_error(erro.toStdString());
        }
    } catch (const std::exception &e) {
        if (integracao)
            QFile::remove(escrita);
        const QString erro = QString::fromUtf8(e.what());
        // The exception type picks the wording: a refused read gets its fixed text, another
        // failure its own message. Integration runs go to the log instead, since Gerar calls this
        // once per closed day and a dialog would halt its loop.
        const bool leitura = dynamic_cast<const FalhaLeitura *>(&e) != nullptr;
        if (integracao)
            MDLogs(md).GravarLogPDVTXT(log, QStringLiteral("Erro na geração | ") + erro);
        else
            Mensagem(QStringLiteral("ATENÇÃO"), leitura ? TextoFalhaLeitura() : QStringLiteral("Erro na geração do arquivo: ") + erro);
        return r;
    }
    if (integracao)
        MDLogs(md).GravarLogPDVTXT(log, QStringLiteral("Gerado com sucesso | ") + arquivo);
    r.escrito = true;
    r.arquivo = c.modoImpressora() ? QString() : arquivo;
    return r;
}

// Takes the same two passes as the text report, but into memory. There is no catch here, so the
// caller must be ready for FalhaLeitura.
QStringList LinhasCaixaDiarioFiscal(int LOJ_CODIGO, const QDate &CAI_DATA, bool ExibirValoresZerados, int PDV_CODIGO,
                                    bool ImprimirMovProduto)
{
    Contexto c = contextoDiario(Tipo::DiarioFiscal, LOJ_CODIGO, CAI_DATA, ExibirValoresZerados, PDV_CODIGO);
    c.ImprimirMovProduto = ImprimirMovProduto;
    c.LarguraRelatorio = c.LarguraComprimida = 48;
    DestinoLista lista{QString()};
    // The context holds a bare pointer to this local list, so it must not be used after the
    // function returns; the lines go back by value.
    c.saida = &lista;
    const ListaSecoes secoes = secoesDiario(true);
    coletar(c, secoes);
    for (const auto &s : secoes)
        s->escrever(c);
    return lista.linhas();
}

bool ImprimirCaixaDiarioFiscal(int LOJ_CODIGO, const QDate &CAI_DATA, bool ExibirValoresZerados, int PDV_CODIGO)
{
    TMDCore &md = ModuloAtual();
    const bool movimento = Confirmar(QStringLiteral("Deseja imprimir movimentação de produto?"));
    QStringList linhas;
    // The wait message stays on screen until the printer has the whole report.
    MensagemEspera espera;
    try {
        linhas = LinhasCaixaDiarioFiscal(LOJ_CODIGO, CAI_DATA, ExibirValoresZerados, PDV_CODIGO, movimento);
    } catch (const FalhaLeitura &) {
        // Figures that could not be read are never printed as a legal record.
        Mensagem(QStringLiteral("ATENÇÃO"), TextoFalhaLeitura());
        return false;
    }
    return ImprimirRelatorioGerencial(linhas, MDIdentity(md).iECF, MDIdentity(md).dDadosECF.ECF_MFD);
}

} // namespace Untfuncoes
