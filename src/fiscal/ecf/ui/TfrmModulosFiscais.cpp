#include "fiscal/ecf/ui/TfrmModulosFiscais.h"

#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/ModulosFiscais.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_arquivosfiscais.h"
#include "fiscal/ecf/Untecf_reducaoz.h"
#include "fiscal/ecf/ui/TfrmGerarRegistroCAT52.h"
#include "fiscal/ecf/ui/TfrmNomeArquivo.h"
#include "fiscal/ecf/ui/TfrmMensagemReducaoZ.h"
#include "kit/TfrmTexto.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/ui/TfrmProgramarECF.h"
#include "kit/MendroBtnMenu.h"
#include "kit/TInterface.h"
#include "kit/MenuPrincipal.h"
#include "kit/Untfuncoes_tela.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>

namespace {

template <typename Dialogo>
bool programar()
{
    Dialogo d;
    return d.exec() == QDialog::Accepted;
}

} // namespace

TfrmModulosFiscais::TfrmModulosFiscais(QWidget *parent) : TMenuPadrao(QStringLiteral("MÓDULO FISCAL"), parent)
{
    setObjectName(QStringLiteral("frmModulosFiscais"));
    setWindowTitle(QStringLiteral("MÓDULO FISCAL"));
    setColunas(4);
    using namespace ModulosFiscais;
    const bool hmlg = MDConfigFiscal->gb_SISTHMLG;
    adicionarBotao(1, QStringLiteral("Leitura da memória fiscal"), [] { LeituraMemoriaFiscal(); })->setObjectName(QStringLiteral("btnLeituraMF"));
    adicionarBotao(2, QStringLiteral("Leitura X"), [] { ModulosFiscais::LeituraX(); })->setObjectName(QStringLiteral("btnLeituraX"));
    adicionarBotao(3, QStringLiteral("Redução Z"), [this] { Untecf::EmitirReducaoZ([this] { update(); }); })
        ->setObjectName(QStringLiteral("btnReducaoZ"));
    adicionarBotao(4, QStringLiteral("Dados da Última Redução Z"), [] { UltimaReducaoZ(); })->setObjectName(QStringLiteral("btnUltimaZ"));
    adicionarBotao(5, QStringLiteral("Data e hora da impressora"), [] { ModulosFiscais::DataHoraImpressora(); })
        ->setObjectName(QStringLiteral("btnDataHora"));
    adicionarBotao(6, QStringLiteral("Data do movimento"), [] { ModulosFiscais::DataMovimento(); })
        ->setObjectName(QStringLiteral("btnDataMovto"));
    adicionarBotao(7, QStringLiteral("Número de série e versão firmware"), [] { NumSerieVersao(); })
        ->setObjectName(QStringLiteral("btnSerieVersao"));
    adicionarBotao(8, QStringLiteral("Programa / Desprograma horário de verão"), [] { HorarioVerao(); })
        ->setObjectName(QStringLiteral("btnHoraVerao"));
    adicionarBotao(9, QStringLiteral("Programa / Desprograma truncamento"), [] { Truncamento(); })->setObjectName(QStringLiteral("btnTrunca"));
    adicionarBotao(10, QStringLiteral("Programa / Desprograma arredondamento"), [] { Arredondamento(); })
        ->setObjectName(QStringLiteral("btnArredonda"));
    adicionarBotao(11, QStringLiteral("Arquivo Portaria CAT-52"), [] { TfrmGerarRegistroCAT52::ExibirForm(); })->setObjectName(QStringLiteral("btnGerarCAT52"));
    adicionarBotao(12, QStringLiteral("Programar Totalizador Não Fiscal"), [] { (void)TfrmCadTotNaoFiscal::ExibirForm(); })
        ->setObjectName(QStringLiteral("btnProgTotNaoFiscal"));
    adicionarBotao(13, QStringLiteral("Programar Alíquota"),
                   [] { Programar(Programacao::Aliquota, programar<TfrmProgramarAliquota>); })
        ->setObjectName(QStringLiteral("btnProAliquota"));
    adicionarBotao(14, QStringLiteral("Programar Relatório Gerencial"),
                   [] { Programar(Programacao::RelatorioGerencial, programar<TfrmProgramarRelatorioGerencial>); })
        ->setObjectName(QStringLiteral("btProRelGerencial"));
    adicionarBotao(15, QStringLiteral("Programar Forma de Pagamento"),
                   [] { Programar(Programacao::FormaPagamento, programar<TfrmProgramarFormaPagamento>); })
        ->setObjectName(QStringLiteral("btnProgFPagamento"));
    adicionarBotao(16, QStringLiteral("Leitura Memória (MFD)"), [] { ModulosFiscais::LeituraMFD(); })->setObjectName(QStringLiteral("btnLeituraMFD"));
    MendroBtnMenu *consZ = adicionarBotao(17, QStringLiteral("Cons/Lancto de Dados da Redução Z"),
                                          [] {
        (void)chamarOuAvisar(Untecf::GanchosReducaoZ::instancia().consultarDadosReducaoZ,
                             {true, QStringLiteral("A consulta e lançamento dos dados da Redução Z")});
    });
    consZ->setObjectName(QStringLiteral("btnConsLanctoZ"));
    MendroBtnMenu *mesas = adicionarBotao(18, QStringLiteral("Mesas / Contas de Cliente Abertas"), [] { MesasContasAbertas(); });
    mesas->setObjectName(QStringLiteral("btnMesaContaCli"));
    MendroBtnMenu *movimento = adicionarBotao(19, QStringLiteral("Movimento por ECF"),
                                              [] {
        (void)chamarOuAvisar(Untecf::GanchosReducaoZ::instancia().telaMovimentoPorECF,
                             {true, QStringLiteral("O arquivo de movimento por ECF")});
    });
    movimento->setObjectName(QStringLiteral("btnMovPorECF"));
    // The longest captions ("Programa / Desprograma ...") wrap to three lines in four columns.
    for (MendroBtnMenu *b : botoes())
        b->setMinimumHeight(64);
    if (hmlg) {
        // the stored Z data are not offered in homologation: the last two move up a number
        consZ->setEnabled(false);
        consZ->hide();
        mesas->setHint(QStringLiteral("17 - Mesas / Contas de Cliente Abertas"));
        movimento->setHint(QStringLiteral("18 - Movimento por ECF"));
        // 506 pixels wide; the buttons flow into the columns that width takes, so none is cut
        // off as a fixed fourth column would be, and the hidden 17 leaves no gap
        setLarguraJanela(506);
    }
}

void TfrmModulosFiscais::keyPressEvent(QKeyEvent *e)
{
    // homologation: the digits do not move between buttons
    if (MDConfigFiscal->gb_SISTHMLG && e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9 && !(e->modifiers() & ~Qt::KeypadModifier))
        return;
    TMenuPadrao::keyPressEvent(e);
}

void TfrmModulosFiscais::showEvent(QShowEvent *e)
{
    TMenuPadrao::showEvent(e);
    // the caller's button colours over the kit's own
    if (m_cor.isValid())
        Untfuncoes::ConfigAppearanceBtnMenu(this, m_cor, m_destaque.isValid() ? m_destaque : m_cor);
}

void TfrmModulosFiscais::ExibirForm(const QColor &Cor, const QColor &CorDestaque)
{
    TfrmModulosFiscais frm;
    frm.m_cor = Cor;
    frm.m_destaque = CorDestaque;
    if (MDConfigFiscal->gb_SISTHMLG) {
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Validando ECF, aguarde..."), false, false);
        const bool valido = Untecf::ValidacaoECF(false, true);
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), QString(), false, false, false);
        if (!valido)
            return;
    }
    Untfuncoes::CriarTelaAlphaBlend();
    frm.exec();
    Untfuncoes::FecharTelaAlphaBlend();
}

void RegistrarTelasFiscais()
{
    Untecf::GanchosReducaoZ::instancia().confirmar = [](bool Confirmacao) { return TfrmMensagemReducaoZ::ExibirForm(Confirmacao); };
    // the drivers' paper-out notice outside a card transaction
    DriverAmbiente::instancia().mensagemSemPapel = [] { TfrmMensagemSemPapel::ExibirForm(); };
    Untecf::GanchosArquivosFiscais::instancia().pegarNomeArquivo = PegarNomeArquivo;

    MenuPrincipal::Botao modulos;
    modulos.ordem = 900;
    modulos.legenda = QStringLiteral("Módulos Fiscais");
    // the colours of the main menu's buttons, which the screen's own buttons take
    modulos.abrir = [] { TfrmModulosFiscais::ExibirForm(MendroInterface->corMedia, MendroInterface->corDestaque); };
    MenuPrincipal::registrar(modulos);
}
