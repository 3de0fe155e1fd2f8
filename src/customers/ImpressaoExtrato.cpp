/*
 * Prints an account statement as a text job. The printer profile of the report is loaded and
 * checked first, its column type gives the width, and only then is the caller's function asked for
 * the lines, so a refused profile never runs it. Ordem settles the sequence of the parts without
 * touching a printer, and the second Imprimir walks that sequence and writes each part to the open
 * job. The shorter Imprimir only turns its flag into a Forma and hands over.
 */
#include "customers/ImpressaoExtrato.h"

#include "core/Untfuncoes_dialog.h"
#include "printing/ArquivoImpressao.h"
#include "printing/CupomLayout.h"
#include "printing/Untfuncoes_cabecalho.h"
#include "printing/Untfuncoes_impressora.h"
#include "printing/tImpressora.h"
#include "kit/Untfuncoes_mensagens.h"

#include <QDate>

namespace ImpressaoExtrato {

// With the default Forma and a cutter, a thermal printer gets Cabecalho, Linhas, Corte, and any
// other gets Linhas, Corte, Cabecalho, so there the header comes out after the cut.
std::vector<Parte> Ordem(const Forma &forma, bool termica, bool temCorte, int largura)
{
    std::vector<Parte> r;
    if (forma.expandidoPrimeiro && largura == 40)
        r.push_back(Parte::Expandido);
    const bool antes = forma.cabecalho && (forma.cabecalhoAntesNaoTermica ? !termica : termica);
    if (antes)
        r.push_back(Parte::Cabecalho);
    r.push_back(Parte::Linhas);
    if (forma.corte && temCorte)
        r.push_back(Parte::Corte);
    if (forma.cabecalho && !antes)
        r.push_back(Parte::Cabecalho);
    return r;
}

bool Imprimir(int relatorio, const Linhas &linhas, bool cabecalhoECorte)
{
    // The common statement: the header before the lines on a thermal printer, after them on any
    // other; without `cabecalhoECorte` a thermal printer gets neither header nor cutter.
    return Imprimir(relatorio, linhas, Forma{.cabecalho = true, .corte = cabecalhoECorte, .cabecalhoAntesNaoTermica = false,
                                             .expandidoPrimeiro = false, .semCabecalhoTermica = !cabecalhoECorte});
}

bool Imprimir(int relatorio, const Linhas &linhas, const Forma &forma)
{
    using namespace CupomLayout;
    tImpressora imp;
    Untfuncoes::DadosImpressora(relatorio, imp);
    if (!imp.ImpressoraSelecionada)
        return false;
    if (imp.Porta.trimmed().isEmpty()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("A porta de impressão não está definida."));
        return false;
    }
    if (imp.ImpWindows) {
        Untfuncoes::MsgSemRelWindows();
        return false;
    }
    const int largura = imp.TipoColuna == 1 ? 40 : 48;
    const std::optional<QStringList> texto = linhas(largura, imp);
    // Tested before the job is opened, so an empty statement leaves no lone header or cut on the
    // paper.
    if (!texto || texto->isEmpty())
        return false;
    ArquivoImpressao F;
    if (!Untfuncoes::AbrirImpressaoPerfil(F, imp, true))
        return false;
    int n = 0;
    // Worked on as a copy, because the header is dropped for this printer only and the caller's
    // Forma is const.
    Forma f = forma;
    if (f.semCabecalhoTermica && termica(imp))
        f.cabecalho = false;
    for (const Parte p : Ordem(f, termica(imp), !imp.CMDGuilhotina.isEmpty(), largura)) {
        switch (p) {
        case Parte::Expandido: nova(F, n, imp.DExpandido); break;
        case Parte::Cabecalho: Untfuncoes::CabecalhoCupom(F, n, imp); break;
        case Parte::Linhas:
            for (const QString &l : *texto)
                nova(F, n, l);
            break;
        case Parte::Corte:
            for (int i = 0; i < imp.AjusteBobina; ++i)
                nova(F, n, QString());
            nova(F, n, imp.CMDGuilhotina);
            nova(F, n, QStringLiteral("."));
            break;
        }
    }
    Untfuncoes::FecharImpressao(F);
    return true;
}

} // namespace ImpressaoExtrato
