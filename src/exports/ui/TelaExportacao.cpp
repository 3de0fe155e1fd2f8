#include "exports/ui/TelaExportacao.h"

#include "core/CorrecaoReducaoZ.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/log/TMDLogs.h"
#include "core/store/TMDLojas.h"
#include "exports/Balanca.h"
#include "exports/GanchosExportacao.h"
#include "exports/diarios/ArquivoDiario.h"
#include "exports/ItensVendaMesa.h"
#include "exports/MovimentoExportacao.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "fiscal/taxfiles/Untexportacao.h"
#include "reports/ui/TelaRelatorio.h"
#include "cash/MenuOperacional.h"
#include "kit/Untfuncoes_tela.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO");

void avisar(QWidget *campo, const QString &texto)
{
    Untfuncoes::Mensagem(kAtencao, texto);
    campo->setFocus();
}

} // namespace

TelaExportacao::TelaExportacao(const QString &chave, const QString &titulo, const QString &arquivo, bool comPeriodo, QWidget *parent)
    : QDialog(parent), m_chave(chave)
{
    setObjectName(chave);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(Relatorios::BarraTitulo(*this, titulo, lblTitulo, btnExit));

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(20, 12, 20, 12);
    pnlLoja = new QWidget(this);
    pnlLoja->setObjectName(QStringLiteral("pnlLoja"));
    auto *fl = new QFormLayout(pnlLoja);
    fl->setContentsMargins(0, 0, 0, 0);
    cbxLoja = new QComboBox(pnlLoja);
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    cbxLoja->setToolTip(QStringLiteral("Selecione uma loja."));
    cbxLoja->setMinimumWidth(260);
    fl->addRow(QStringLiteral("Loja"), cbxLoja);
    corpo->addWidget(pnlLoja);
    connect(cbxLoja, qOverload<int>(&QComboBox::activated), this, [this] {
        const int codigo = TMDLojas::ExibirCodigoLoja(cbxLoja->currentText());
        if (codigo > 0)
            MDIdentity->iLOJ_CODIGO = codigo;
        else
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione uma loja."));
    });
    cbxLoja->installEventFilter(this);

    if (comPeriodo) {
        auto *hp = new QHBoxLayout;
        hp->addWidget(new QLabel(QStringLiteral("Período"), this));
        dedInicial = Relatorios::CampoData(this, QStringLiteral("dedInicial"));
        hp->addWidget(dedInicial);
        hp->addWidget(new QLabel(QStringLiteral("à"), this));
        dedFinal = Relatorios::CampoData(this, QStringLiteral("dedFinal"));
        hp->addWidget(dedFinal);
        hp->addStretch();
        corpo->addLayout(hp);
        for (QLineEdit *e : {dedInicial, dedFinal})
            e->installEventFilter(this);
    }
    m_campos = new QVBoxLayout;
    corpo->addLayout(m_campos);
    auto *ha = new QHBoxLayout;
    ha->addWidget(new QLabel(QStringLiteral("Arquivo"), this));
    edtArquivo = new QLineEdit(QDir::toNativeSeparators(ArquivoDiario::PastaExportacao() + arquivo), this);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    edtArquivo->setMaxLength(255); // a whole path
    edtArquivo->setMinimumWidth(320);
    edtArquivo->installEventFilter(this);
    ha->addWidget(edtArquivo, 1);
    corpo->addLayout(ha);
    v->addLayout(corpo, 1);
    connect(edtArquivo, &QLineEdit::returnPressed, this, &TelaExportacao::btnConfirmarClick);

    QHBoxLayout *hb = Relatorios::Rodape(*this, v, 110);
    QWidget *pnlBrowser = hb->parentWidget();
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar [F5]"), pnlBrowser);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnConfirmar->setFocusPolicy(Qt::NoFocus);
    connect(btnConfirmar, &QPushButton::clicked, this, &TelaExportacao::btnConfirmarClick);
    hb->addWidget(btnConfirmar);
    btnSair = new QPushButton(QStringLiteral("Fechar [F7]"), pnlBrowser);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setFocusPolicy(Qt::NoFocus);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    hb->addWidget(btnSair);
    statusBar = Relatorios::BarraStatus(*this, v);

    // The period and the file come first, the store last.
    if (dedInicial) {
        setTabOrder(dedInicial, dedFinal);
        setTabOrder(dedFinal, edtArquivo);
    }
    setTabOrder(edtArquivo, cbxLoja);
    resize(560, comPeriodo ? 220 : 260);
}

bool TelaExportacao::PopularLojas()
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, m_chave))
        return false;
    cbxLoja->addItems(lojas);
    pnlLoja->setEnabled(MDIdentity(md).bMultiLoja);
    if (MDIdentity(md).iLOJ_CODIGO > 0)
        cbxLoja->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    return true;
}

void TelaExportacao::executarModal(bool fundo)
{
    if (dedInicial)
        dedInicial->setFocus();
    else
        edtArquivo->setFocus();
    if (fundo) {
        Untfuncoes::TelaAlphaBlend f;
        exec();
    } else {
        exec();
    }
}

bool TelaExportacao::validar(QDate &inicio, QDate &fim)
{
    if (dedInicial) {
        inicio = Relatorios::LerData(dedInicial->text());
        if (!inicio.isValid()) {
            avisar(dedInicial, QStringLiteral("Data inicial inválida."));
            return false;
        }
        fim = Relatorios::LerData(dedFinal->text());
        if (!fim.isValid()) {
            avisar(dedFinal, QStringLiteral("Data final inválida."));
            return false;
        }
        if (m_periodoEmOrdem && fim < inicio) {
            avisar(dedInicial, QStringLiteral("Data inicial deve ser menor ou igual a data final."));
            return false;
        }
    }
    if (edtArquivo->text().trimmed().isEmpty()) {
        avisar(edtArquivo, QStringLiteral("Informe o nome do arquivo."));
        return false;
    }
    QString erro;
    m_arquivo = ArquivoDiario::CaminhoArquivo(edtArquivo->text(), erro);
    if (m_arquivo.isEmpty()) {
        avisar(edtArquivo, erro);
        return false;
    }
    return true;
}

void TelaExportacao::btnConfirmarClick()
{
    QDate inicio, fim;
    if (!validar(inicio, fim))
        return;
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma geração?")))
        return;
    exportar(inicio, fim);
}

void TelaExportacao::keyPressEvent(QKeyEvent *e)
{
    if (!(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        switch (e->key()) {
        case Qt::Key_Escape:
            if (m_escFecha && dedInicial && dedInicial->hasFocus())
                reject();
            else
                focusPreviousChild();
            return;
        case Qt::Key_F5: btnConfirmarClick(); return;
        case Qt::Key_F7: reject(); return;
        case Qt::Key_F12: Untecf::MenuFiscal(); return;
        default: break;
        }
    }
    QDialog::keyPressEvent(e);
}

bool TelaExportacao::eventFilter(QObject *o, QEvent *e)
{
    if (o != edtArquivo && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
        if (o != cbxLoja)
            Untfuncoes::MudaCor(static_cast<QWidget *>(o), e->type() == QEvent::FocusIn ? QLatin1Char('E') : QLatin1Char('S'));
    return QDialog::eventFilter(o, e);
}

// The movement export screens share the permission key of "Exportar Arquivo".

TfrmExportarArquivo::TfrmExportarArquivo(QWidget *parent)
    : TelaExportacao(QStringLiteral("frmExportarArquivo"), QStringLiteral("Exportar Arquivo"), QStringLiteral("Mendro.txt"), true, parent)
{
}

void TfrmExportarArquivo::ExibirForm()
{
    Exibir<TfrmExportarArquivo>();
}

void TfrmExportarArquivo::exportar(const QDate &inicio, const QDate &fim)
{
    (void)Exportacao::ExportarMovimento(MDIdentity->iLOJ_CODIGO, inicio, fim, arquivo()); // the writer told the outcome
}

TfrmExportarDados::TfrmExportarDados(QWidget *parent)
    : TelaExportacao(QStringLiteral("frmExportarArquivo"), QStringLiteral("Exportar Dados"), QStringLiteral("ExportacaoMendro.txt"), true,
                     parent)
{
    setObjectName(QStringLiteral("frmExportarDados"));
}

void TfrmExportarDados::ExibirForm()
{
    Exibir<TfrmExportarDados>();
}

void TfrmExportarDados::exportar(const QDate &inicio, const QDate &fim)
{
    (void)Untsintegra::ExportarDados(MDIdentity->iLOJ_CODIGO, inicio, fim, arquivo()); // the writer told the outcome
}

TfrmExportarLFE::TfrmExportarLFE(QWidget *parent)
    : TelaExportacao(QStringLiteral("frmExportarArquivo"), QStringLiteral("Exportar dados para Livro Fiscal Eletrônico"),
                     QStringLiteral("ExportaMendroLFE.txt"), true, parent)
{
    setObjectName(QStringLiteral("frmExportarLFE"));
}

void TfrmExportarLFE::ExibirForm()
{
    Exibir<TfrmExportarLFE>();
}

void TfrmExportarLFE::exportar(const QDate &inicio, const QDate &fim)
{
    GanchosExportacao &g = GanchosExportacao::instancia();
    if (!g.livroFiscalEletronico) {
        Untfuncoes::Mensagem(QStringLiteral("AVISO"), MenuOperacional::Indisponivel(windowTitle()));
        return;
    }
    if (!CorrigirCRZAntes(ModuloAtual(), g.corrigirReducaoZ, inicio, fim, QStringLiteral("a exportação")))
        return;
    (void)g.livroFiscalEletronico(MDIdentity->iLOJ_CODIGO, inicio, fim, arquivo()); // the writer told the outcome
}

TfrmExportarItensVDMesa::TfrmExportarItensVDMesa(QWidget *parent)
    : TelaExportacao(QStringLiteral("frmExportarItensVDMesa"), QStringLiteral("Exportação de itens da venda mesa"),
                     QStringLiteral("ItensVendaMesa.txt"), true, parent)
{
    m_periodoEmOrdem = true;
}

void TfrmExportarItensVDMesa::ExibirForm()
{
    Exibir<TfrmExportarItensVDMesa>();
}

void TfrmExportarItensVDMesa::exportar(const QDate &inicio, const QDate &fim)
{
    if (Exportacao::ExportarItensMesa(MDIdentity->iLOJ_CODIGO, inicio, fim, arquivo()) == Exportacao::Resultado::SemMovimento)
        dedInicial->setFocus();
}

TfrmExportarBalanca::TfrmExportarBalanca(QWidget *parent)
    : TelaExportacao(QStringLiteral("frmExportarBalanca"), QStringLiteral("Exportar para Balança"), Exportacao::NomeArquivoBalanca(Exportacao::ArquivoBalanca::Itens), false,
                     parent)
{
    m_escFecha = false;
    rbDadoBala = new QRadioButton(QStringLiteral("Dados da Balança"), this);
    rbDadoBala->setObjectName(QStringLiteral("rbDadoBala"));
    rbInfoNutr = new QRadioButton(QStringLiteral("Informações Nutricionais"), this);
    rbInfoNutr->setObjectName(QStringLiteral("rbInfoNutr"));
    rbReceita = new QRadioButton(QStringLiteral("Receita"), this);
    rbReceita->setObjectName(QStringLiteral("rbReceita"));
    rbDadoBala->setChecked(true);
    const std::pair<QRadioButton *, Exportacao::ArquivoBalanca> opcoes[] = {{rbDadoBala, Exportacao::ArquivoBalanca::Itens},
                                                                            {rbInfoNutr, Exportacao::ArquivoBalanca::InfoNutricional},
                                                                            {rbReceita, Exportacao::ArquivoBalanca::Receita}};
    for (const auto &[rb, arquivo] : opcoes) {
        campos()->addWidget(rb);
        connect(rb, &QRadioButton::clicked, this, [this, a = arquivo] { edtArquivo->setText(QDir::toNativeSeparators(ArquivoDiario::PastaExportacao() + Exportacao::NomeArquivoBalanca(a))); });
    }
    setTabOrder(rbReceita, edtArquivo);
}

void TfrmExportarBalanca::ExibirForm()
{
    Exibir<TfrmExportarBalanca>(true);
}

void TfrmExportarBalanca::exportar(const QDate &, const QDate &)
{
    using Exportacao::ArquivoBalanca;
    const ArquivoBalanca a = rbDadoBala->isChecked()   ? ArquivoBalanca::Itens
                           : rbInfoNutr->isChecked() ? ArquivoBalanca::InfoNutricional
                                                     : ArquivoBalanca::Receita;
    // All three files read the store the screen works on. The nutritional and recipe files of
    // store 1 would load another store's products into this store's scale (or none, on a
    // database whose store 1 sells nothing by weight).
    const int loja = MDIdentity->iLOJ_CODIGO;
    const Exportacao::Resultado r = Exportacao::ExportarBalanca(a, loja, arquivo());
    // the audit row follows every run that was not stopped by a failure
    if (r == Exportacao::Resultado::Gerado || r == Exportacao::Resultado::SemMovimento)
        MDLogs->GravarLogBD(loja, 149, 1, QStringLiteral("Exportação de produtos para balança."));
}
