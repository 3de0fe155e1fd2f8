// Cash slips, receipt headers and footers, report page headers.
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_cabecalho.h"
#include "printing/Untfuncoes_comprovantes.h"
#include "printing/tImpressora.h"

#include "TextoTeste.h"

#include <gtest/gtest.h>

namespace {

// Runs to the end of the longer list, so a missing line and a surplus one both show up, as
// <ausente> on the side that lacks it. Since split keeps empty parts, a line break after the last
// line would count as one more, empty line.
void comparar(const ArquivoImpressao &F, const QStringList &esperado)
{
    const QStringList obtido = F.texto().split(QStringLiteral("\r\n"));
    for (int i = 0; i < std::max(obtido.size(), esperado.size()); ++i)
        EXPECT_EQ(obtido.value(i, QStringLiteral("<ausente>")), esperado.value(i, QStringLiteral("<ausente>"))) << "linha " << i;
}

// Builds a printer profile without a database. In the expected texts tipoColuna 1 gives lines of
// 40 characters and 2 gives 48; the braces stand where the commands for expanded print would go,
// so a missing or misplaced switch changes the compared text.
tImpressora perfil(int tipoColuna, bool termica, int ajuste, const QString &guilhotina = {})
{
    tImpressora p;
    p.Porta = QStringLiteral("memoria");
    p.ImpressoraSelecionada = true;
    p.TipoColuna = tipoColuna;
    p.Termica = termica ? QStringLiteral("S") : QStringLiteral("N");
    p.AExpandido = QStringLiteral("{");
    p.DExpandido = QStringLiteral("}");
    p.AjusteBobina = ajuste;
    p.CMDGuilhotina = guilhotina;
    return p;
}

// The register session shared by the slip tests. Terminal 3 is expected as "03", and the
// 21-character operator name fits uncut: "OPERADOR: " plus the name is 31 characters, padded with
// 9 blanks to 40 or with 17 to 48.
DadosCaixaCupom caixa()
{
    DadosCaixaCupom c;
    c.PDV_CODIGO = 3;
    c.CAI_DATA = QDate(2026, 5, 14);
    c.CAI_ABERTURA = 1;
    c.FUN_NOME = QStringLiteral("MARIA DA SILVA SANTOS");
    c.Simbolo = QStringLiteral("R$");
    c.Hora = QTime(8, 5);
    c.Loja.sLOJ_FANTASIA = QStringLiteral("Mendro Centro");
    c.Loja.sLOJ_RAZAOSOCIAL = QStringLiteral("Mendro Alimentos Ltda");
    c.Loja.sLOJ_CNPJ = QStringLiteral("11.222.333/0001-81");
    c.Loja.sLOJ_ENDERECO = QStringLiteral("Rua A, 10");
    c.Loja.sLOJ_COMPL = QStringLiteral("Loja 2");
    c.Loja.sLOJ_CIDADE = QStringLiteral("Recife");
    c.Loja.sLOJ_UF = QStringLiteral("PE");
    c.Loja.sLOJ_FONE = QStringLiteral("(81) 3000-0000");
    return c;
}

} // namespace

// "Hist.: " takes 7 of the 40 columns, which leaves 33 for the history text, so it ends in the
// middle of "pela". A paper adjustment of 3 shows after the signature as two blank lines and one
// with a dot.
TEST(Comprovantes, SuprimentoHistoricoCortadoNaLargura)
{
    ArquivoImpressao F;
    F.abrirMemoria();
    int linha = 0;
    Untfuncoes::EscreverSuprimento(F, linha, perfil(1, true, 3), caixa(), 12,
                                   QStringLiteral("Troco inicial do caixa de hoje pela manha"), Currency(100));
    comparar(F, {
                    QStringLiteral("}"),
                    tr(40),
                    QStringLiteral("{  SUPRIMENTO DE CAIXA}"),
                    tr(40),
                    QStringLiteral("PDV: 03 DT: 14/05/2026 ABER: 1 HR: 08:05"),
                    QStringLiteral("OPERADOR: MARIA DA SILVA SANTOS") + sp(9),
                    tr(40),
                    QStringLiteral("Controle:     12"),
                    QStringLiteral("Valor: {  100,00}"),
                    QStringLiteral("Hist.: Troco inicial do caixa de hoje pe"),
                    QStringLiteral(" "),
                    QStringLiteral(" "),
                    QStringLiteral(" "),
                    QStringLiteral("assinatura/carimbo"),
                    QStringLiteral(" "),
                    QStringLiteral(" "),
                    QStringLiteral("."),
                });
    // Closing the job is part of the writer's work, not the caller's; the text stays readable
    // afterwards, as the comparison above relies on.
    EXPECT_FALSE(F.aberto());
}

// The raw amount of 40 for CHEQUE is expected to give no line, while DINHEIRO prints. The amounts,
// the dashes and the total all end in column 31: 8 + 12 + 11, 21 + 10 and 13 + 7 + 11.
TEST(Comprovantes, SangriaSemValoresNasFormasImprimeSoOTotal)
{
    SangriaCupom s;
    s.SAN_CONTROLE = 8;
    s.SAN_HISTORICO = QStringLiteral("Retirada parcial");
    s.SAN_VLRTOTAL = Currency(250);
    s.Finalizadores = {{QStringLiteral("DINHEIRO"), Currency(250)}, {QStringLiteral("CHEQUE"), Currency::fromRaw(40)}};
    ArquivoImpressao F;
    F.abrirMemoria();
    int linha = 0;
    // With a dot-matrix profile the slip opens with an empty line instead of "}", and the rule
    // that a thermal slip has at its top comes at the very end.
    Untfuncoes::EscreverSangria(F, linha, perfil(2, false, 0), caixa(), s);
    comparar(F, {
                    QString(),
                    QStringLiteral("{    SANGRIA DE CAIXA}"),
                    tr(48),
                    QStringLiteral("PDV: 03 DT: 14/05/2026 ABER: 1 HR: 08:05") + sp(8),
                    QStringLiteral("OPERADOR: MARIA DA SILVA SANTOS") + sp(17),
                    tr(48),
                    QStringLiteral("Controle.:      8"),
                    QStringLiteral("Historico: Retirada parcial") + sp(21),
                    QStringLiteral(" "),
                    QStringLiteral("DINHEIRO") + sp(12) + QStringLiteral("     250,00"),
                    sp(21) + tr(10),
                    QStringLiteral("VALOR TOTAL: ") + sp(7) + QStringLiteral("     250,00"),
                    QStringLiteral(" "),
                    QStringLiteral(" "),
                    QStringLiteral(" "),
                    QStringLiteral("assinatura/carimbo}"),
                    tr(48),
                });
}

// The line with the date has 31 characters, then 8 blanks and the 9 of " H: 13:45", which fills
// the 48 columns. The time is the one passed with the voucher, not the 08:05 held by caixa().
TEST(Comprovantes, ContraValeEm48ColunasComOitoBrancosAntesDaHora)
{
    ArquivoImpressao F;
    F.abrirMemoria();
    int linha = 0;
    // The cutter command is a readable marker here. With an adjustment of 0 it follows the
    // signature directly, and a line with a dot comes after it.
    Untfuncoes::EscreverContraVale(F, linha, perfil(2, true, 0, QStringLiteral("<CORTE>")), caixa(), 77,
                                   QDateTime(QDate(2026, 5, 14), QTime(13, 45)), Currency::fromString(QStringLiteral("12.5")),
                                   QStringLiteral("Vale troca"));
    comparar(F, {
                    QStringLiteral("}"),
                    tr(48),
                    sp(19) + QStringLiteral("Vale troca"),
                    tr(48),
                    QStringLiteral("Mendro Alimentos Ltda"),
                    QStringLiteral("11.222.333/0001-81"),
                    QStringLiteral("Rua A, 10 Loja 2"),
                    QStringLiteral("Recife-PE"),
                    QStringLiteral("(81) 3000-0000"),
                    tr(48),
                    QStringLiteral("{      CONTRA-VALE}"),
                    QStringLiteral("PDV:03 DATA: 14/05/2026 ABER: 1") + sp(8) + QStringLiteral(" H: 13:45"),
                    QStringLiteral("{Numero: 77}"),
                    QStringLiteral(" "),
                    QStringLiteral("{Valor.: R$ 12,50}"),
                    QStringLiteral(" "),
                    QStringLiteral(" "),
                    QStringLiteral(" "),
                    QStringLiteral("assinatura/carimbo"),
                    QStringLiteral("<CORTE>"),
                    QStringLiteral("."),
                });
}

TEST(Comprovantes, CodigoDoContraValePorOrigem)
{
    // Pairs of voucher origin and report code. The known origins are not contiguous: 10 has a
    // report while 6 has none, and an origin without a report must give 0.
    const std::pair<int, int> casos[] = {{1, 2}, {2, 5}, {3, 9}, {4, 15}, {5, 16}, {10, 57}, {6, 0}, {0, 0}};
    for (const auto &[origem, codigo] : casos)
        EXPECT_EQ(Untfuncoes::CodigoRelatorioContraVale(origem), codigo) << origem;
}

TEST(Comprovantes, RetiradaDeCofreSemSangriasTotalZero)
{
    const QStringList l = Untfuncoes::LinhasRetiradaCofre(2, 42, QDateTime(QDate(2026, 5, 14), QTime(18, 0, 1)),
                                                          QStringLiteral("Mendro Centro"), {}, QStringLiteral("9"));
    EXPECT_EQ(l.at(1), QStringLiteral("CARRO FORTE : 00042") + sp(21));
    EXPECT_EQ(l.at(5), QStringLiteral("2. Via Coletor") + sp(26));
    EXPECT_EQ(l.at(9), sp(29) + tr(11));
    EXPECT_EQ(l.at(10), sp(36) + QStringLiteral("0,00"));
    EXPECT_EQ(l.at(11), QStringLiteral("Qtd. Sangria : 0") + sp(24));
    EXPECT_EQ(l.at(12), sp(5) + QStringLiteral("+---------------------------+") + sp(6));
}

// Identifier and establishment share a line when the joined text fits the width, and otherwise
// take two. Fields left unset still hold their lines, which is why the city is found at index 5
// with no name or address above it.
TEST(Cabecalhos, IdentificadorEEstabelecimentoJuntosQuandoCabem)
{
    DadosLojaCupom l;
    l.ImprimirDadosLoja = true;
    l.sLOJ_CIDADE = QStringLiteral("Recife");
    l.sLOJ_IDENTPJEXLEGENDA = QStringLiteral("RUC");
    l.sLOJ_IDENTPJEX = QStringLiteral("80012345-6");
    l.sLOJ_NRESTABLEGENDA = QStringLiteral("Estab.");
    l.iLOJ_NRESTABELECIMENTO = 2;
    for (int tipo : {1, 2}) {
        ArquivoImpressao F;
        F.abrirMemoria();
        int linha = 0;
        Untfuncoes::CabecalhoCupom(F, linha, perfil(tipo, true, 0), l);
        const QStringList s = F.texto().split(QStringLiteral("\r\n"));
        // "RUC: 80012345-6 - Estab.: 2" has 27 characters: one centred line in both widths.
        const int W = tipo == 1 ? 40 : 48;
        // Integer division puts the odd blank on the right: 13 / 2 gives 6 blanks on the left at
        // 40 columns, 21 / 2 gives 10 at 48.
        EXPECT_EQ(s.at(7), sp((W - 27) / 2) + QStringLiteral("RUC: 80012345-6 - Estab.: 2"));
        EXPECT_EQ(s.at(5), sp((W - 6) / 2) + QStringLiteral("Recife")); // no district: the city alone
        EXPECT_EQ(s.at(8), tr(W));
    }
    // The identifier with its legend is now 37 characters, and " - Estab.: 2" would bring it to
    // 49, more than 40. Each part is then centred on its own line, after (40 - 37) / 2 = 1 and (40
    // - 9) / 2 = 15 blanks.
    l.sLOJ_IDENTPJEX = QStringLiteral("80012345-6 CONTRIBUINTE EXTERIOR");
    ArquivoImpressao F;
    F.abrirMemoria();
    int linha = 0;
    Untfuncoes::CabecalhoCupom(F, linha, perfil(1, true, 0), l);
    const QStringList s = F.texto().split(QStringLiteral("\r\n"));
    EXPECT_EQ(s.at(7), sp(1) + QStringLiteral("RUC: 80012345-6 CONTRIBUINTE EXTERIOR"));
    EXPECT_EQ(s.at(8), sp(15) + QStringLiteral("Estab.: 2"));
}

// The colon belongs to the legend and not to the value, so each of the two parts gains or loses it
// independently of the other.
TEST(Cabecalhos, IdentificadorSemLegendaSaiSemDoisPontos)
{
    struct Caso
    {
        const char *legendaId, *legendaEstab, *linha;
    };
    const Caso casos[] = {
        {"", "", "80012345-6 - 1"},
        {"RUC", "", "RUC: 80012345-6 - 1"},
        {"", "Estab.", "80012345-6 - Estab.: 1"},
    };
    for (const Caso &c : casos) {
        DadosLojaCupom l;
        l.ImprimirDadosLoja = true;
        l.sLOJ_IDENTPJEXLEGENDA = QString::fromLatin1(c.legendaId);
        l.sLOJ_IDENTPJEX = QStringLiteral("80012345-6");
        l.sLOJ_NRESTABLEGENDA = QString::fromLatin1(c.legendaEstab);
        l.iLOJ_NRESTABELECIMENTO = 1;
        ArquivoImpressao F;
        F.abrirMemoria();
        int linha = 0;
        Untfuncoes::CabecalhoCupom(F, linha, perfil(2, true, 0), l);
        const QStringList s = F.texto().split(QStringLiteral("\r\n"));
        // Trimmed because only the wording matters here; the centring has its own test. Both
        // legends go into the message to tell which case failed.
        EXPECT_EQ(s.at(7).trimmed(), QString::fromLatin1(c.linha)) << c.legendaId << "|" << c.legendaEstab;
    }
}

TEST(Cabecalhos, PaginasDeRelatorio)
{
    // The moment is passed in, so the date and time in the expected lines do not depend on the
    // clock.
    const QDateTime momento(QDate(2026, 5, 14), QTime(9, 8, 7));
    ArquivoImpressao F;
    F.abrirMemoria();
    int linha = 0;
    Untfuncoes::Cabecalho80Col(QStringLiteral(" Mendro Centro "), QStringLiteral("RELATORIO"), 7, F, linha, momento);
    const QStringList s = F.texto().split(QStringLiteral("\r\n"));
    // Fatal on purpose of the indexes below: reading past the end of the list would abort the run
    // instead of failing one test.
    ASSERT_EQ(s.size(), 5);
    EXPECT_EQ(s.at(0), QString());
    // The blanks around the title are dropped before centring: 33 + 13 + 34 = 80, with the odd
    // blank on the right.
    EXPECT_EQ(s.at(1), sp(33) + QStringLiteral("Mendro Centro") + sp(34));
    EXPECT_EQ(s.at(3), QStringLiteral("Data..: 14/05/2026") + sp(15) + QStringLiteral("Hora..: 09:08:07") + sp(22) + QStringLiteral("Pag.: 007"));
    EXPECT_EQ(s.at(3).size(), 80);

    ArquivoImpressao G;
    G.abrirMemoria();
    // The line counter is shared by both headers, so it goes back to 0 for the second job.
    linha = 0;
    Untfuncoes::Cabecalho48Col(QStringLiteral("Mendro Centro"), QStringLiteral("CAIXA"), G, linha, momento);
    const QStringList t = G.texto().split(QStringLiteral("\r\n"));
    EXPECT_EQ(t.at(0), sp(17) + QStringLiteral("Mendro Centro") + sp(18)); // title 1 on the first line
    EXPECT_EQ(t.at(2), QStringLiteral("Data: 14/05/2026") + sp(18) + QStringLiteral("Hora: 09:08:07"));
    EXPECT_EQ(t.at(2).size(), 48);
}
