#include "cash/reports/SaidaRelatorio.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_text.h"
#include "fiscal/ecf/Untecf.h"
#include "printing/ArquivoImpressao.h"
#include "printing/Untfuncoes_cabecalho.h"
#include "printing/Untfuncoes_impressora.h"
#include "core/TMDIdentity.h"

#include <QDir>

namespace RelatorioCaixa {

namespace {
} // namespace

MensagemEspera::MensagemEspera()
{
    Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false);
}

MensagemEspera::~MensagemEspera()
{
    Untfuncoes::Mensagem(kAtencao, kAguardeProcessando, false, false, false);
}

int larguraRelatorio(const tImpressora &imp)
{
    return imp.TipoColuna == 1 ? 40 : imp.TipoColuna == 2 ? 48 : 80;
}

int larguraComprimida(const tImpressora &imp)
{
    return imp.ColunaComprimida == 1 ? 54 : imp.ColunaComprimida == 3 ? 137 : 60;
}

// After the last line of a text report on the report printer: the receipt header for the next
// form on continuous paper, or the roll feed on a thermal printer, then the cutter.
void finalImpressora(Contexto &c, ArquivoImpressao &F, DestinoTexto &saida)
{
    if (!c.modoImpressora())
        return;
    if (c.Impressora.Termica != QLatin1String("S")) {
        Untfuncoes::CabecalhoCupom(F, saida.contador(), c.Impressora);
    } else {
        for (int i = 1; i < c.Impressora.AjusteBobina; ++i)
            c.linha(QStringLiteral(" "));
        if (c.Impressora.AjusteBobina > 0)
            c.linha(QStringLiteral("."));
    }
}

// Opens where the report goes: the printer port of the profile, or the file asked for.
bool abrirDestino(const Contexto &c, ArquivoImpressao &F, const QString &arquivo)
{
    if (c.modoImpressora())
        return Untfuncoes::AbrirImpressaoPerfil(F, c.Impressora, true);
    F.abrir(abrirSaidaPorta(arquivo));
    return true;
}

// Sends the sections to the opened file; a thermal printer starts with the coupon header.
void iniciarSaida(Contexto &c, ArquivoImpressao &F, DestinoTexto &saida)
{
    c.saida = &saida;
    if (c.modoImpressora() && c.Impressora.Termica == QLatin1String("S"))
        Untfuncoes::CabecalhoCupom(F, saida.contador(), c.Impressora);
}

void guilhotina(Contexto &c)
{
    if (!c.Impressora.CMDGuilhotina.isEmpty()) {
        c.linha(c.Impressora.CMDGuilhotina);
        c.linha(QStringLiteral("."));
    }
}

QString ArquivoTemporario(const QString &Nome)
{
    const QString pasta = MDIdentity->sPathTMPRelatorio.isEmpty() ? QDir::tempPath() : MDIdentity->sPathTMPRelatorio;
    (void)QDir().mkpath(pasta); // a folder that cannot be made shows as a failure to write the report
    return QDir(pasta).filePath(Nome);
}

bool ImprimirLinhasGerencial(const QStringList &linhas, int modelo, bool mfd)
{
    if ((modelo == 1 || modelo == 2 || modelo == 7 || modelo == 8) && mfd) {
        QString bloco;
        for (int i = 0; i < linhas.size(); ++i) {
            bloco += linhas[i] + QStringLiteral("\r\n");
            if (i % 10 == 0) {
                if (!Untecf::ImprTextoRelGerencial(modelo, bloco))
                    return false;
                bloco.clear();
            }
        }
        return Untfuncoes::Empty(bloco) || Untecf::ImprTextoRelGerencial(modelo, bloco);
    }
    for (const QString &l : linhas)
        if (!Untecf::ImprTextoRelGerencial(modelo, l))
            return false;
    return true;
}

bool ImprimirRelatorioGerencial(const QStringList &linhas, int modelo, bool mfd)
{
    if (!Untecf::AbrirRelGerencial(modelo))
        return false;
    if (!ImprimirLinhasGerencial(linhas, modelo, mfd))
        return false;
    Untecf::FecharCupomNFV(modelo, QStringLiteral("RG"));
    return true;
}

} // namespace RelatorioCaixa
