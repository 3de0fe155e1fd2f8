#include "fiscal/paf/ui/TfrmMenuFiscal.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/startup/TMDConexao.h"
#include "fiscal/ecf/ModulosFiscais.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/paf/MenuFiscalPAF.h"
#include "fiscal/paf/Untpafecf_ganchos.h"
#include "fiscal/paf/Untpafecf_relacao.h"
#include "fiscal/paf/Untpafecf_versao.h"
#include "core/startup/TMDGanchos.h"
#include "fiscal/ecf/Untecf_reducaoz.h"
#include "fiscal/paf/Untpafecf_dados.h"
#include "fiscal/paf/Untpafecf_movimento.h"
#include "fiscal/paf/Untpafecf_registrospaf.h"
#include "fiscal/paf/Untpafecf_relatorios.h"
#include "fiscal/paf/ui/TfrmExpoVendIden.h"
#include "fiscal/paf/ui/TfrmGerarRegistrosPAF.h"
#include "fiscal/paf/ui/TfrmMovPorECF.h"
#include "fiscal/paf/ui/TfrmMemoriasPAF.h"
#include "fiscal/paf/Untpafecf_xmlfisco.h"
#include "fiscal/paf/ui/TfrmUsuaCpf.h"
#include "kit/EntradaTexto.h"
#include "kit/MendroBtnMenu.h"
#include "kit/ShellHooks.h"
#include "kit/Untfuncoes_tela.h"

#include <QPushButton>

namespace {

QColor cor(quint32 c)
{
    // stored as the program's colour values: blue in the high byte, red in the low one
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace

TfrmMenuFiscal::TfrmMenuFiscal(bool Novo, QWidget *parent) : TMenuPadrao(QStringLiteral("MENU FISCAL"), parent)
{
    setObjectName(Novo ? QStringLiteral("frmMenuFiscal56") : QStringLiteral("frmMenuFiscal"));
    setWindowTitle(QStringLiteral("MENU FISCAL"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setColunas(Novo ? 4 : 2);
    for (const MenuFiscalPAF::DefBotao &d : MenuFiscalPAF::Botoes(Novo)) {
        const MenuFiscalPAF::Botao b = d.botao;
        MendroBtnMenu *btn = adicionarBotao(d.numero, d.legenda, [this, b] {
            MenuFiscalPAF::Executar(b);
            update();
        });
        btn->setHint(d.dica);
        btn->setMinimumHeight(56);
    }
}

void TfrmMenuFiscal::showEvent(QShowEvent *e)
{
    TMenuPadrao::showEvent(e);
    if (m_cor.isValid())
        Untfuncoes::ConfigAppearanceBtnMenu(this, m_cor, m_destaque);
    if (!MDConfigFiscal->gb_ExibMenuFisc && btnMenuFiscal()) {
        btnMenuFiscal()->setText(QString());
        btnMenuFiscal()->setEnabled(false);
    }
}

void TfrmMenuFiscal::ExibirForm(bool Novo, quint32 Cor, quint32 CorDestaque)
{
    // The main menu keeps the database closed between its screens: opened from there, the fiscal
    // menu connects for its own time and closes again; opened from a screen, it finds it open.
    TMDCore &m = ModuloAtual();
    const bool conectou = !MDDatabase(m).conectado();
    if (conectou && !MDConexao(m).ConectarBD())
        return; // the connection told why
    struct Fim
    {
        TMDCore &m;
        bool desconectar;
        ~Fim()
        {
            if (desconectar)
                MDConexao(m).DesconectarBD();
        }
    } fim{m, conectou};
    TfrmMenuFiscal frm(Novo);
    frm.m_cor = cor(Cor);
    frm.m_destaque = cor(CorDestaque);
    Untfuncoes::TelaAlphaBlend fundo;
    frm.exec();
}

void RegistrarTelasPAF()
{
    Untecf::GanchosECF &e = Untecf::GanchosECF::instancia();
    e.menuFiscal56 = [](quint32 c, quint32 d) { TfrmMenuFiscal::ExibirForm(true, c, d); };
    e.menuFiscalAnterior = [](quint32 c, quint32 d) { TfrmMenuFiscal::ExibirForm(false, c, d); };
    e.gravarMD5RelacaoArquivo = [](const QString &Arquivo) { Untpafecf::GravarMD5RelacaoArquivo(Arquivo); };
    e.carregarECFautorizados = [] { (void)Untpafecf::CarregarECFautorizados_MD5RELACAOTXT(); };

    Untpafecf::GanchosPAF &p = Untpafecf::GanchosPAF::instancia();
    p.pedirNomeArquivo = [](const QString &Titulo, const QString &Rotulo, QString &Nome) {
        const auto n = Untfuncoes::PedirTexto({.nome = QStringLiteral("dlgNomeArquivoPAF"), .titulo = Titulo, .rotulo = Rotulo, .inicial = Nome});
        if (n)
            Nome = *n;
        return n.has_value();
    };
    p.pedirCPF = [](const QString &Usuario, QString &CPF) { return TfrmUsuaCpf::ExibirForm(Usuario, CPF); };
    p.vendasIdentificadas = [] { TfrmExpoVendIden::ExibirForm(); };
    Untpafecf::GanchosFisco::instancia().escolherCertificado = [](const QStringList &Certificados, int &Escolhido) {
        if (Certificados.isEmpty()) {
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Nenhum certificado digital instalado."));
            return false;
        }
        const auto c = Untfuncoes::EscolherItem(QStringLiteral("dlgCertificado"), QStringLiteral("Certificado digital"),
                                                QStringLiteral("Certificado:"), Certificados);
        Escolhido = c.value_or(-1);
        return c.has_value();
    };
    // the printer-memory dialogs; the MFD file has no origin of its own (no F12 there)
    Untpafecf::Memorias::Ganchos::instancia().abrir = [](Untpafecf::Memorias::Dialogo D, const QString &Local) {
        TfrmMemoriasPAF::ExibirForm(D, D == Untpafecf::Memorias::Dialogo::ArqMFD ? QStringLiteral("menu") : Local);
    };
    // the same dialogs from the fiscal-modules screen
    ModulosFiscais::Ganchos &mf = ModulosFiscais::Ganchos::instancia();
    mf.abrirLeituraMemoriaFiscal = [](const QString &Local) { TfrmMemoriasPAF::ExibirForm(Untpafecf::Memorias::Dialogo::LeituraMemFiscal, Local); };
    mf.abrirLeituraMFD = [](const QString &Local) { TfrmMemoriasPAF::ExibirForm(Untpafecf::Memorias::Dialogo::LeituraMFD, Local); };

    // The movement-by-ECF file and the registers file: their dialogs, and the day's file the Z
    // reduction writes (below rules 5.4 the printer's movement, from 5.4 on this terminal's registers).
    p.movimentoPorECF = [] { TfrmMovPorECF::ExibirForm(); };
    p.registrosPAF = [] { TfrmGerarRegistrosPAF::ExibirForm(); };
    Untecf::GanchosReducaoZ &z = Untecf::GanchosReducaoZ::instancia();
    z.telaMovimentoPorECF = [] { TfrmMovPorECF::ExibirForm(); };
    // The open tables and tab cards report, printed by the Z reduction and the fiscal modules.
    z.mesasAbertas = [] { (void)Untpafecf::MesasAbertas(MDIdentity->iECF); };
    z.movimentoPorECF = [](int Ecf, const QDate &Inicio, const QDate &Fim) {
        QString arquivos;
        (void)Untpafecf::MovimentoPorECF(Ecf, Inicio, Fim, true, arquivos); // it tells its own outcome
    };
    z.gerarRegistroPAFECF = [](const QDate &Inicio, const QDate &Fim) {
        (void)Untpafecf::GerarRegistroPAFECF(MDIdentity->iLOJ_CODIGO, Inicio, Fim, MDIdentity->iPDV_CODIGO, {}, {}, false, true);
    };
    TMDGanchos::instancia().carregarDadosArquPAF = [](TMDCore &m) { return Untpafecf::CarregarNaCriacao(m); };

    Shell::Ganchos::instancia().notificarVersaoPAF = [](TMDCore &) { return Untpafecf::NotiUsuaVersPAF(); };
}
