#include "backoffice/catalogue/ui/TfrmConfigTRPPDV.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/PriorizarProduto.h"
#include "backoffice/catalogue/Untfuncoes_catalogo.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "core/TMDCore.h"
#include "core/Untfuncoes_dialog.h"
#include "shell/access/Untfuncoes_acesso.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {
const QString Atencao = QStringLiteral("ATENÇÃO");
const QString FormLoja = QStringLiteral("frmConfigTRPPDV");
const QString FormPermissao = QStringLiteral("frmConfigGrupoProdutoVenda");
} // namespace

void TfrmConfigTRPPDV::ExibirForm(bool Automatico, int PDV_CODIGO_Config)
{
    CatalogoVenda::RetaguardaEscopo retaguarda;
    TfrmConfigTRPPDV frm;
    frm.bAutomatico = Automatico;
    frm.iPDV_CODIGO_Config = PDV_CODIGO_Config;
    if (!frm.Preparar())
        return;
    TMDCore &md = TMDCore::atual();
    md.GravarLogBD(md.iLojaPadrao, 37, 4, QString());
    if (Automatico)
        QTimer::singleShot(200, &frm, [] {
            Untfuncoes::Mensagem(QStringLiteral("AJUDA"), QStringLiteral("No campo “TRP” informe o código do TRP que já está cadastrado."));
        });
    frm.execSobreFundo();
}

TfrmConfigTRPPDV::TfrmConfigTRPPDV(QWidget *parent)
    : DialogoMendro(QStringLiteral("Configuração de TRP por PDV"), parent, true)
{
    setObjectName(QStringLiteral("frmConfigTRPPDV"));
    auto *raiz = layoutCorpo();
    auto *topo = new QGridLayout;
    const auto campo = [this](const char *nome, bool soLeitura) {
        auto *e = new QLineEdit(corpo());
        e->setObjectName(QString::fromLatin1(nome));
        if (soLeitura) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        } else {
            e->setValidator(new QIntValidator(0, 999999, e));
        }
        return e;
    };
    topo->addWidget(new QLabel(QStringLiteral("Loja")), 0, 0);
    cbxLoja = new QComboBox(corpo());
    cbxLoja->setObjectName(QStringLiteral("cbxLoja"));
    topo->addWidget(cbxLoja, 0, 1, 1, 2);
    topo->addWidget(new QLabel(QStringLiteral("PDV")), 1, 0);
    edtPDV = campo("edtPDV", false);
    edtDescricaoPDV = campo("edtDescricaoPDV", true);
    topo->addWidget(edtPDV, 1, 1);
    topo->addWidget(edtDescricaoPDV, 1, 2);
    topo->addWidget(new QLabel(QStringLiteral("Grupo")), 2, 0);
    edtCodigo = campo("edtCodigo", false);
    edtCodigo->setToolTip(QStringLiteral("Digite o código do grupo."));
    topo->addWidget(edtCodigo, 2, 1);
    btnConsultar = new QPushButton(QStringLiteral("Consultar"), corpo());
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    topo->addWidget(btnConsultar, 2, 2);
    raiz->addLayout(topo);

    dbgCadProdutoVenda = new QTableWidget(0, 8, corpo());
    dbgCadProdutoVenda->setObjectName(QStringLiteral("dbgCadProdutoVenda"));
    dbgCadProdutoVenda->setHorizontalHeaderLabels({QStringLiteral("Cód."), QStringLiteral("Descrição"), QStringLiteral("TRP 1"),
                                                   QStringLiteral("Descrição"), QStringLiteral("TRP 2"), QStringLiteral("Descrição"),
                                                   QStringLiteral("TRP 3"), QStringLiteral("Descrição")});
    dbgCadProdutoVenda->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
    raiz->addWidget(dbgCadProdutoVenda, 1);

    pnlAvancado = new QGroupBox(QStringLiteral("Avançado"), corpo());
    pnlAvancado->setObjectName(QStringLiteral("pnlAvancado"));
    auto *av = new QGridLayout(pnlAvancado);
    for (int s = 0; s < 3; ++s) {
        ckbTRP[s] = new QCheckBox(QStringLiteral("TRP %1").arg(s + 1), pnlAvancado);
        ckbTRP[s]->setObjectName(s == 0 ? QStringLiteral("ckbTRP") : QStringLiteral("ckbTRP%1").arg(s + 1));
        dblTRP[s] = new QComboBox(pnlAvancado);
        dblTRP[s]->setObjectName(s == 0 ? QStringLiteral("dblTRP") : QStringLiteral("dblTRP%1").arg(s + 1));
        dblTRP[s]->setToolTip(QStringLiteral("Selecione o TRP."));
        dblTRP[s]->setEnabled(false);
        av->addWidget(ckbTRP[s], s, 0);
        av->addWidget(dblTRP[s], s, 1);
        connect(ckbTRP[s], &QCheckBox::toggled, this, [this, s](bool on) {
            dblTRP[s]->setEnabled(on);
            ckbPDV->setEnabled(!ckbTRP[0]->isChecked() && !ckbTRP[1]->isChecked() && !ckbTRP[2]->isChecked());
        });
    }
    ckbPDV = new QCheckBox(QStringLiteral("Importar de outro PDV"), pnlAvancado);
    ckbPDV->setObjectName(QStringLiteral("ckbPDV"));
    edtPdvAvancado = new QLineEdit(pnlAvancado);
    edtPdvAvancado->setObjectName(QStringLiteral("edtPdvAvancado"));
    edtPdvAvancado->setToolTip(QStringLiteral("Digite o código do PDV."));
    edtPdvAvancado->setValidator(new QIntValidator(0, 999999, edtPdvAvancado));
    edtPdvAvancado->setEnabled(false);
    av->addWidget(ckbPDV, 3, 0);
    av->addWidget(edtPdvAvancado, 3, 1);
    connect(ckbPDV, &QCheckBox::toggled, this, [this](bool on) {
        edtPdvAvancado->setEnabled(on);
        edtPdvAvancado->clear();
        for (QCheckBox *c : ckbTRP)
            c->setEnabled(!on);
    });
    btnExecutar = new QPushButton(QStringLiteral("Executar [F5]"), pnlAvancado);
    btnExecutar->setObjectName(QStringLiteral("btnExecutar"));
    btnCancelarAvancado = new QPushButton(QStringLiteral("Cancelar [F6]"), pnlAvancado);
    btnCancelarAvancado->setObjectName(QStringLiteral("btnCancelarAvancado"));
    av->addWidget(btnExecutar, 4, 0);
    av->addWidget(btnCancelarAvancado, 4, 1);
    pnlAvancado->hide();
    raiz->addWidget(pnlAvancado);

    auto *barra = new QHBoxLayout;
    const auto botao = [this, barra](const char *nome, const QString &texto, Qt::Key tecla) {
        auto *b = new QPushButton(texto, corpo());
        b->setObjectName(QString::fromLatin1(nome));
        b->setShortcut(tecla);
        barra->addWidget(b);
        return b;
    };
    btnSalvar = botao("btnSalvar", QStringLiteral("Salvar [F5]"), Qt::Key_F5);
    btnCancelar = botao("btnCancelar", QStringLiteral("Cancelar [F8]"), Qt::Key_F8);
    btnAvancado = botao("btnAvancado", QStringLiteral("Avançado [F6]"), Qt::Key_F6);
    btnFechar = botao("btnFechar", QStringLiteral("Fechar [F7]"), Qt::Key_F7);
    raiz->addLayout(barra);
    btnSalvar->setEnabled(false);
    btnCancelar->setEnabled(false);
    btnAvancado->setEnabled(false);

    connect(cbxLoja, qOverload<int>(&QComboBox::activated), this, [this](int) { (void)cbxLojaClick(); });
    connect(edtPDV, &QLineEdit::returnPressed, this, [this] { (void)ValidarPDV(); });
    connect(edtPDV, &QLineEdit::textEdited, this, [this] { edtDescricaoPDV->clear(); });
    connect(edtCodigo, &QLineEdit::returnPressed, this, [this] { (void)Consultar(); });
    connect(btnConsultar, &QPushButton::clicked, this, [this] { (void)Consultar(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] {
        if (Salvar()) {
            travarSelecao(false);
            edtCodigo->setFocus();
        }
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        travarSelecao(false);
        edtCodigo->setFocus();
    });
    connect(btnAvancado, &QPushButton::clicked, this, [this] {
        if (m_linhas.empty())
            return;
        for (int s = 0; s < 3; ++s) {
            ckbTRP[s]->setChecked(false);
            dblTRP[s]->clear();
            for (const auto &d : m_displays)
                dblTRP[s]->addItem(QStringLiteral("%1 - %2").arg(d.TRP_CODIGO).arg(d.TRP_DESCRICAO), d.TRP_CODIGO);
            dblTRP[s]->setCurrentIndex(-1);
        }
        ckbPDV->setChecked(false);
        edtPdvAvancado->clear();
        dbgCadProdutoVenda->setEnabled(false);
        btnSalvar->setEnabled(false);
        btnCancelar->setEnabled(false);
        btnFechar->setEnabled(false);
        btnAvancado->setEnabled(false);
        pnlAvancado->show();
        ckbTRP[0]->setFocus();
    });
    const auto fecharPainel = [this] {
        pnlAvancado->hide();
        dbgCadProdutoVenda->setEnabled(true);
        btnSalvar->setEnabled(true);
        btnCancelar->setEnabled(true);
        btnFechar->setEnabled(true);
        btnAvancado->setEnabled(true);
        dbgCadProdutoVenda->setFocus();
    };
    connect(btnCancelarAvancado, &QPushButton::clicked, this, fecharPainel);
    connect(btnExecutar, &QPushButton::clicked, this, [this, fecharPainel] {
        if (Executar())
            fecharPainel();
    });
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    connect(dbgCadProdutoVenda, &QTableWidget::cellChanged, this, [this](int l, int c) { celulaEditada(l, c); });
}

bool TfrmConfigTRPPDV::Preparar()
{
    if (!EscolhaCatalogoVenda::PreencherLojas(cbxLoja, FormLoja))
        return false;
    cbxLoja->setEnabled(TMDCore::atual().bMultiLoja);
    if (TMDCore::atual().iLOJ_CODIGO > 0)
        (void)cbxLojaClick();
    return true;
}

bool TfrmConfigTRPPDV::cbxLojaClick()
{
    m_loja = EscolhaCatalogoVenda::EscolherLoja(cbxLoja);
    if (m_loja <= 0) {
        Untfuncoes::Mensagem(Atencao, QStringLiteral("Selecione uma loja."));
        cbxLoja->setFocus();
        return false;
    }
    TMDCore &md = TMDCore::atual();
    md.iLOJ_CODIGO = m_loja;
    iPermissao = Untfuncoes::FiltrarUsuario(m_loja, md.sUSU_NOME, FormPermissao, true);
    m_displays = ConfigTRPPDV::Displays(m_loja);
    return true;
}

bool TfrmConfigTRPPDV::ValidarPDV()
{
    const int pdv = edtPDV->text().trimmed().toInt();
    if (pdv <= 0) {
        Untfuncoes::Mensagem(Atencao, QStringLiteral("PDV inválido."));
        edtPDV->selectAll();
        return false;
    }
    QString descricao;
    if (!ConfigTRPPDV::ValidarPDV(m_loja, pdv, &descricao)) {
        Untfuncoes::Mensagem(Atencao, QStringLiteral("PDV não cadastrado."));
        edtPDV->selectAll();
        edtPDV->setFocus();
        return false;
    }
    edtDescricaoPDV->setText(descricao);
    edtCodigo->setFocus();
    return true;
}

bool TfrmConfigTRPPDV::Consultar()
{
    if (edtPDV->text().trimmed().isEmpty()) {
        Untfuncoes::Mensagem(Atencao, QStringLiteral("Selecione uma PDV."));
        edtPDV->setFocus();
        return false;
    }
    if (edtDescricaoPDV->text().isEmpty() && !ValidarPDV())
        return false;
    m_pdv = edtPDV->text().trimmed().toInt();
    const int grupo = edtCodigo->text().trimmed().toInt();
    if (grupo > 0 && !PriorizarProduto::ValidarGrupo(m_loja, grupo)) {
        Untfuncoes::Mensagem(Atencao, QStringLiteral("Grupo de produto não encontrado."));
        return false;
    }
    m_displays = ConfigTRPPDV::Displays(m_loja);
    if (!ConfigTRPPDV::Carregar(m_loja, m_pdv, grupo, m_linhas)) {
        edtPDV->selectAll();
        return false;
    }
    preencherGrade();
    const bool temLinhas = !m_linhas.empty();
    btnSalvar->setEnabled(temLinhas);
    btnCancelar->setEnabled(temLinhas);
    btnAvancado->setEnabled(temLinhas);
    if (temLinhas) {
        travarSelecao(true);
        dbgCadProdutoVenda->setFocus();
        dbgCadProdutoVenda->setCurrentCell(0, cTRP1);
    }
    return true;
}

void TfrmConfigTRPPDV::travarSelecao(bool travar)
{
    cbxLoja->setEnabled(!travar && TMDCore::atual().bMultiLoja);
    edtPDV->setEnabled(!travar);
    edtCodigo->setEnabled(!travar);
    btnConsultar->setEnabled(!travar);
}

void TfrmConfigTRPPDV::preencherGrade()
{
    m_preenchendo = true;
    dbgCadProdutoVenda->setRowCount(int(m_linhas.size()));
    const QColor azul(0xC4, 0xE4, 0xFF); // 16772292 as BGR
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const auto &l = m_linhas[size_t(i)];
        const bool referencia = l.PRO_CODIGOREFERENCIA > 0;
        const auto item = [&](int col, const QString &texto, bool editavel) {
            auto *it = new QTableWidgetItem(texto);
            Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
            if (editavel && !referencia && iPermissao == 2)
                f |= Qt::ItemIsEditable;
            it->setFlags(f);
            if (referencia) {
                it->setForeground(Qt::red);
                it->setBackground(QColor(0xFF, 0xFF, 0xB0));
            } else if (editavel) {
                it->setBackground(azul);
            }
            dbgCadProdutoVenda->setItem(i, col, it);
        };
        item(cCodigo, QString::number(l.PRO_CODIGO), false);
        item(cDescricao, l.PRO_DESCRICAO, false);
        for (int s = 0; s < 3; ++s) {
            item(cTRP1 + 2 * s, QString::number(l.trp[s]), true);
            item(cDesc1 + 2 * s, l.descricao[s], false);
        }
    }
    m_preenchendo = false;
}

void TfrmConfigTRPPDV::celulaEditada(int linha, int coluna)
{
    if (m_preenchendo || linha < 0 || linha >= int(m_linhas.size()))
        return;
    if (coluna != cTRP1 && coluna != cTRP2 && coluna != cTRP3)
        return;
    const int seq = (coluna - cTRP1) / 2 + 1;
    auto &l = m_linhas[size_t(linha)];
    (void)ConfigTRPPDV::Definir(m_displays, l, seq, dbgCadProdutoVenda->item(linha, coluna)->text().trimmed().toInt());
    m_preenchendo = true;
    dbgCadProdutoVenda->item(linha, coluna)->setText(QString::number(l.trp[seq - 1]));
    dbgCadProdutoVenda->item(linha, coluna + 1)->setText(l.descricao[seq - 1]);
    m_preenchendo = false;
}

bool TfrmConfigTRPPDV::Executar()
{
    if (ckbPDV->isChecked()) {
        const int outro = edtPdvAvancado->text().trimmed().toInt();
        if (edtPdvAvancado->text().trimmed().isEmpty()) {
            Untfuncoes::Mensagem(Atencao, QStringLiteral("Digite o PDV."));
            edtPdvAvancado->setFocus();
            return false;
        }
        if (outro == m_pdv) {
            Untfuncoes::Mensagem(Atencao, QStringLiteral("PDV Inválido. O PDV deve ser diferente do PDV atual."));
            edtPdvAvancado->setFocus();
            return false;
        }
        if (!ConfigTRPPDV::Importar(TMDCore::atual().iLojaPadrao, outro, m_linhas))
            return false;
        preencherGrade();
        return true;
    }
    if (!ckbTRP[0]->isChecked() && !ckbTRP[1]->isChecked() && !ckbTRP[2]->isChecked()) {
        Untfuncoes::Mensagem(Atencao, QStringLiteral("Marque uma das opções acima para realizar as configurações."));
        ckbTRP[0]->setFocus();
        return false;
    }
    int codigo[3] = {0, 0, 0};
    for (int s = 0; s < 3; ++s) {
        if (!ckbTRP[s]->isChecked())
            continue;
        if (dblTRP[s]->currentIndex() < 0) {
            Untfuncoes::Mensagem(Atencao, QStringLiteral("Selecione o TRP %1.").arg(s + 1));
            dblTRP[s]->setFocus();
            return false;
        }
        codigo[s] = dblTRP[s]->currentData().toInt();
    }
    ConfigTRPPDV::AplicarTodos(m_displays, m_linhas, codigo);
    preencherGrade();
    return true;
}

bool TfrmConfigTRPPDV::Salvar()
{
    // The changed products pass their settings on to the products that use them as reference.
    QStringList alterados;
    for (const auto &l : m_linhas)
        if (l.alterada())
            alterados << QString::number(l.PRO_CODIGO);
    if (!ConfigTRPPDV::Salvar(m_loja, m_pdv, m_linhas))
        return false;
    if (!alterados.isEmpty())
        (void)Untfuncoes::ReplDadoProdRefe(alterados.join(QLatin1Char(',')));
    return true;
}

void TfrmConfigTRPPDV::closeEvent(QCloseEvent *e)
{
    if (pnlAvancado->isVisible()) {
        e->ignore();
        return;
    }
    if (btnSalvar->isEnabled() && !m_linhas.empty()
        && Untfuncoes::Confirmar(QStringLiteral("Deseja salvar alterações?")))
        (void)Salvar();
    DialogoMendro::closeEvent(e);
}
