/*
 * Lays out the header, footer and ending of receipts and the page headers of text reports. The
 * receipt functions take their store data from a DadosLojaCupom, which the short overloads fill
 * from the central module. Linha is the caller's running row counter and is passed on from call to
 * call, so pieces must be printed in the order they appear on paper. AberturaCupom and
 * EncerramentoCupom belong together, and the second one also closes the job.
 */
#include "printing/Untfuncoes_cabecalho.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDSettings.h"
#include "core/Untfuncoes_text.h"
#include "printing/ArquivoImpressao.h"
#include "printing/CupomLayout.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"

// Takes a snapshot of the store fields and settings. The layout functions then work from plain
// values, so a caller can also pass data that did not come from the module.
DadosLojaCupom DadosLojaCupom::doModulo()
{
    DadosLojaCupom d;
    TMDCore &md = ModuloAtual();
    d.sLOJ_FANTASIA = MDIdentity(md).sLOJ_FANTASIA;
    d.sLOJ_RAZAOSOCIAL = MDIdentity(md).sLOJ_RAZAOSOCIAL;
    d.sLOJ_CNPJ = MDIdentity(md).sLOJ_CNPJ;
    d.sLOJ_ENDERECO = MDIdentity(md).sLOJ_ENDERECO;
    d.sLOJ_COMPL = MDIdentity(md).sLOJ_COMPL;
    d.sLOJ_BAIRRO = MDIdentity(md).sLOJ_BAIRRO;
    d.sLOJ_CIDADE = MDIdentity(md).sLOJ_CIDADE;
    d.sLOJ_UF = MDIdentity(md).sLOJ_UF;
    d.sLOJ_FONE = MDIdentity(md).sLOJ_FONE;
    d.sLOJ_IDENTPJEX = MDIdentity(md).sLOJ_IDENTPJEX;
    d.sLOJ_IDENTPJEXLEGENDA = MDIdentity(md).sLOJ_IDENTPJEXLEGENDA;
    d.iLOJ_NRESTABELECIMENTO = MDIdentity(md).iLOJ_NRESTABELECIMENTO;
    d.sLOJ_NRESTABLEGENDA = MDIdentity(md).sLOJ_NRESTABLEGENDA;
    d.ImprimirDadosLoja = MDSettings(md).ConfiguracaoAtiva(QStringLiteral("CFG_CABIMPRIMIRDADOSLOJA"));
    d.M1CabecCup = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_M1CABECCUP"));
    d.M1RodCup = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_M1RODCUP"));
    d.M2RodCup = MDSettings(md).LerConfiguracao(QStringLiteral("CFG_M2RODCUP"));
    return d;
}

namespace Untfuncoes {

using CupomLayout::nova;
using CupomLayout::termica;

int LarguraCupom(const tImpressora &Impressora) { return Impressora.TipoColuna == 1 ? 40 : 48; }

void CabecalhoCupom(ArquivoImpressao &F, int &Linha, const tImpressora &Impressora)
{
    CabecalhoCupom(F, Linha, Impressora, DadosLojaCupom::doModulo());
}

// The opening command and the last rule are printed in every case; the block between them depends
// on ImprimirDadosLoja.
void CabecalhoCupom(ArquivoImpressao &F, int &Linha, const tImpressora &Impressora, const DadosLojaCupom &Loja)
{
    const int W = LarguraCupom(Impressora);
    const QString tracos = Replicate(QStringLiteral("-"), W);
    Say(Linha, 0, Linha, F, Impressora.DExpandido);
    // Other printers start AjusteBobina rows further down: with Linha at 2 and an adjustment of 6,
    // the empty text is placed at row 8.
    if (!termica(Impressora))
        Say(Linha + Impressora.AjusteBobina, 0, Linha, F, QString());
    if (Loja.ImprimirDadosLoja) {
        nova(F, Linha, tracos);
        nova(F, Linha, PadC(Loja.sLOJ_FANTASIA, W));
        nova(F, Linha, PadC(Loja.sLOJ_RAZAOSOCIAL, W));
        nova(F, Linha, PadC(Loja.sLOJ_ENDERECO + QLatin1Char(' ') + Loja.sLOJ_COMPL, W));
        // Without a district the city stands alone, so the line does not begin with a slash.
        nova(F, Linha, PadC(Empty(Loja.sLOJ_BAIRRO) ? Loja.sLOJ_CIDADE : Loja.sLOJ_BAIRRO + QStringLiteral(" / ") + Loja.sLOJ_CIDADE, W));
        nova(F, Linha, PadC(QStringLiteral("TEL: ") + Loja.sLOJ_FONE, W));
        if (!Empty(Loja.sLOJ_IDENTPJEX) || Loja.iLOJ_NRESTABELECIMENTO > 0) {
            // A value whose caption the store left blank is printed alone, not after an empty ": ".
            const auto rotulado = [](const QString &legenda, const QString &valor) {
                return Empty(legenda) ? valor : legenda + QStringLiteral(": ") + valor;
            };
            // The two identifiers are built apart and share a line only if they fit. At width 40,
            // texts of 20 and 17 characters plus the 3 of the separator make exactly 40 and are
            // joined; with 18 they make 41 and take two lines.
            QString a, b;
            if (!Empty(Loja.sLOJ_IDENTPJEX))
                a = rotulado(Loja.sLOJ_IDENTPJEXLEGENDA, Loja.sLOJ_IDENTPJEX);
            if (Loja.iLOJ_NRESTABELECIMENTO > 0)
                b = rotulado(Loja.sLOJ_NRESTABLEGENDA, QString::number(Loja.iLOJ_NRESTABELECIMENTO));
            if (!a.isEmpty() && !b.isEmpty() && (a + QStringLiteral(" - ") + b).size() <= W) {
                a += QStringLiteral(" - ") + b;
                // Emptied so that the joined text is not followed by the second identifier again.
                b.clear();
            }
            if (!Empty(a))
                nova(F, Linha, PadC(a, W));
            if (!Empty(b))
                nova(F, Linha, PadC(b, W));
        }
        // Inside the store block, so switching off the store data hides this message as well.
        if (!Empty(Loja.M1CabecCup)) {
            nova(F, Linha, tracos);
            nova(F, Linha, PadC(Loja.M1CabecCup, W));
        }
    }
    nova(F, Linha, tracos);
    // Only the counter moves on here; nothing is written.
    if (termica(Impressora))
        ++Linha;
}

void RodapeCupom(ArquivoImpressao &F, int &Linha, const tImpressora &Impressora)
{
    RodapeCupom(F, Linha, Impressora, DadosLojaCupom::doModulo());
}

void RodapeCupom(ArquivoImpressao &F, int &Linha, const tImpressora &Impressora, const DadosLojaCupom &Loja)
{
    const int W = LarguraCupom(Impressora);
    Say(Linha, 0, Linha, F, Impressora.DExpandido);
    nova(F, Linha, Replicate(QStringLiteral("-"), W));
    // With store data switched off the footer is the opening command and one rule.
    if (!Loja.ImprimirDadosLoja)
        return;
    if (!Empty(Loja.M1RodCup))
        nova(F, Linha, AcertaTexto(Loja.M1RodCup, QLatin1Char('E'), W));
    if (!Empty(Loja.M2RodCup))
        nova(F, Linha, AcertaTexto(Loja.M2RodCup, QLatin1Char('E'), W));
    // The closing rule needs at least one message above it; otherwise two rules would follow each
    // other directly.
    if (!Empty(Loja.M1RodCup) || !Empty(Loja.M2RodCup))
        nova(F, Linha, Replicate(QStringLiteral("-"), W));
}

// Does nothing on other printers, which get their header from EncerramentoCupom. Calling both
// gives each kind of printer exactly one header per receipt.
void AberturaCupom(ArquivoImpressao &F, int &Linha, const tImpressora &Impressora, const DadosLojaCupom &Loja)
{
    if (termica(Impressora))
        CabecalhoCupom(F, Linha, Impressora, Loja);
}

void EncerramentoCupom(ArquivoImpressao &F, int &Linha, const tImpressora &Impressora, const DadosLojaCupom &Loja)
{
    if (termica(Impressora)) {
        // An adjustment of 3 writes two blank lines and then a dot; an adjustment of 0 writes
        // nothing.
        for (int i = 1; i <= Impressora.AjusteBobina; ++i)
            nova(F, Linha, i < Impressora.AjusteBobina ? QStringLiteral(" ") : QStringLiteral("."));
    } else {
        CabecalhoCupom(F, Linha, Impressora, Loja);
    }
    // Printers without a cutter command skip both lines.
    if (!Empty(Impressora.CMDGuilhotina)) {
        nova(F, Linha, Impressora.CMDGuilhotina);
        nova(F, Linha, QStringLiteral("."));
    }
    // The job is closed here, so the caller must have written everything before this call.
    FecharImpressao(F);
}

void Cabecalho80Col(const QString &Titulo1, const QString &Titulo2, int Pagina, ArquivoImpressao &F, int &Linha,
                    const QDateTime &Momento)
{
    nova(F, Linha, AcertaTexto(Titulo1.trimmed(), QLatin1Char('C'), 80));
    nova(F, Linha, AcertaTexto(Titulo2.trimmed(), QLatin1Char('C'), 80));
    nova(F, Linha, QStringLiteral("Data..: ") + Momento.date().toString(QStringLiteral("dd/MM/yyyy")) + QString(15, QLatin1Char(' '))
                       + QStringLiteral("Hora..: ") + Momento.time().toString(QStringLiteral("HH:mm:ss")) + QString(22, QLatin1Char(' '))
                       + QStringLiteral("Pag.: ") + QStringLiteral("%1").arg(Pagina, 3, 10, QLatin1Char('0')));
    nova(F, Linha, Replicate(QStringLiteral("-"), 80));
}

namespace {
// The number of blanks must suit the width, as captions, date and time take 30 columns: 18 blanks
// make 48 and 10 make 40. A new width needs its own value.
void cabecalhoEstreito(int W, int espacos, const QString &Titulo1, const QString &Titulo2, ArquivoImpressao &F, int &Linha,
                       const QDateTime &Momento)
{
    // The first title goes to the row the caller is on, through Say; the lines after it go through
    // nova.
    Say(Linha, 0, Linha, F, AcertaTexto(Titulo1, QLatin1Char('C'), W));
    nova(F, Linha, AcertaTexto(Titulo2, QLatin1Char('C'), W));
    nova(F, Linha, QStringLiteral("Data: ") + Momento.date().toString(QStringLiteral("dd/MM/yyyy")) + QString(espacos, QLatin1Char(' '))
                       + QStringLiteral("Hora: ") + Momento.time().toString(QStringLiteral("HH:mm:ss")));
    nova(F, Linha, Replicate(QStringLiteral("-"), W));
}
} // namespace

void Cabecalho48Col(const QString &Titulo1, const QString &Titulo2, ArquivoImpressao &F, int &Linha, const QDateTime &Momento)
{
    cabecalhoEstreito(48, 18, Titulo1, Titulo2, F, Linha, Momento);
}

void Cabecalho40Col(const QString &Titulo1, const QString &Titulo2, ArquivoImpressao &F, int &Linha, const QDateTime &Momento)
{
    cabecalhoEstreito(40, 10, Titulo1, Titulo2, F, Linha, Momento);
}

} // namespace Untfuncoes
