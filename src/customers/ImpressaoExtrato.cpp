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

bool Imprimir(int relatorio, const Linhas &linhas, bool cabecalhoECorte)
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
    const std::optional<QStringList> texto = linhas(imp.TipoColuna == 1 ? 40 : 48, imp);
    if (!texto || texto->isEmpty())
        return false;
    ArquivoImpressao F;
    if (!Untfuncoes::AbrirImpressaoPerfil(F, imp, true))
        return false;
    int n = 0;
    if (cabecalhoECorte && termica(imp))
        Untfuncoes::CabecalhoCupom(F, n, imp);
    for (const QString &l : *texto)
        nova(F, n, l);
    if (cabecalhoECorte && !imp.CMDGuilhotina.isEmpty()) {
        for (int i = 0; i < imp.AjusteBobina; ++i)
            nova(F, n, QString());
        nova(F, n, imp.CMDGuilhotina);
        nova(F, n, QStringLiteral("."));
    }
    if (!termica(imp))
        Untfuncoes::CabecalhoCupom(F, n, imp);
    Untfuncoes::FecharImpressao(F);
    return true;
}

} // namespace ImpressaoExtrato
