#include "fiscal/ecf/drivers/Untdecdarumaframework.h"

recDarumaDLL DarumaDll;

namespace {
const char *const kEntradas[] = {
    "iCFAbrir_ECF_Daruma", "iCFVender_ECF_Daruma", "iCFCancelarItem_ECF_Daruma", "iCFCancelar_ECF_Daruma",
    "iCFTotalizarCupom_ECF_Daruma", "iCFEfetuarPagamentoFormatado_ECF_Daruma", "iCFEncerrarConfigMsg_ECF_Daruma",
    "iCFIdentificarConsumidor_ECF_Daruma", "rCFSubTotal_ECF_Daruma", "rCFVerificarStatus_ECF_Daruma",
    "iCNFAbrir_ECF_Daruma", "iCNFReceberSemDesc_ECF_Daruma", "iCNFTotalizarComprovante_ECF_Daruma",
    "iCNFEncerrar_ECF_Daruma", "iCNFCancelar_ECF_Daruma", "rLerCNF_ECF_Daruma",
    "iCCDAbrirSimplificado_ECF_Daruma", "iCCDImprimirTexto_ECF_Daruma", "iCCDFechar_ECF_Daruma",
    "iRGAbrir_ECF_Daruma", "iRGAbrirPadrao_ECF_Daruma", "iRGImprimirTexto_ECF_Daruma", "iRGFechar_ECF_Daruma",
    "rRGVerificarStatus_ECF_Daruma", "rLerRG_ECF_Daruma",
    "iLeituraX_ECF_Daruma", "iReducaoZ_ECF_Daruma", "iSangria_ECF_Daruma", "iSuprimento_ECF_Daruma",
    "rVerificarReducaoZ_ECF_Daruma",
    "iMFLer_ECF_Daruma", "iMFLerSerial_ECF_Daruma", "rGerarEspelhoMFD_ECF_Daruma", "rGerarRelatorio_ECF_Daruma",
    "rEfetuarDownloadMFD_ECF_Daruma", "rEfetuarDownloadMF_ECF_Daruma", "rGerarMapaResumo_ECF_Daruma",
    "rRetornarDadosReducaoZ_ECF_Daruma",
    "rRetornarInformacao_ECF_Daruma", "rVerificarImpressoraLigada_ECF_Daruma", "rStatusImpressoraBinario_ECF_Daruma",
    "rStatusUltimoCmdInt_ECF_Daruma", "eInterpretarRetorno_ECF_Daruma", "eRetornarAvisoErroUltimoCMD_ECF_Daruma",
    "rDataHoraImpressora_ECF_Daruma", "rTipoUltimoDocumentoStr_ECF_Daruma", "rRetornarVendaBruta_ECF_Daruma",
    "rLerAliquotas_ECF_Daruma",
    "confCadastrar_ECF_Daruma", "confHabilitarHorarioVerao_ECF_Daruma", "confDesabilitarHorarioVerao_ECF_Daruma",
    "regAlterarValor_Daruma", "regRetornaValorChave_DarumaFramework", "eDefinirProduto_Daruma",
    "eBuscarPortaVelocidade_ECF_Daruma", "eAbrirSerial_Daruma", "eFecharSerial_Daruma",
    "eAbrirGaveta_ECF_Daruma", "eAcionarGuilhotina_ECF_Daruma", "rStatusImpressora_DUAL_DarumaFramework",
};
} // namespace

bool recDarumaDLL::CarregarDLL(const QString &pastaPrograma)
{
    return m_biblioteca.Carregar(pastaPrograma, kEntradas, int(sizeof kEntradas / sizeof *kEntradas));
}
