#include "backoffice/catalogue/ui/TfrmConfigPromocaoItem.h"

#include "backoffice/catalogue/ConfigPromocaoItem.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "shell/access/Untfuncoes_acesso.h"
#include "shell/kit/DialogoMendro.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

using namespace ConfigPromocaoItem;

namespace {

class ModeloItens : public QAbstractTableModel
{
public:
    ModeloItens(std::vector<Item> &itens, int nivel) : m_itens(itens), m_nivel(nivel) {}
    void atualizar()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_itens.size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 17; }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        static const char *t[] = {"Cód Prom.", "Promoção", "Item", "Cód. Prod.", "Produto", "Alteração", "Valor", "Valor Mix", "Data Início",
                                  "Data Término", "Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"};
        return o == Qt::Horizontal && role == Qt::DisplayRole && s < 17 ? QVariant(QString::fromUtf8(t[s])) : QVariant();
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        const Item &it = m_itens[size_t(i.row())];
        if (role == Qt::ForegroundRole) {
            const bool editavel = i.column() == 6 ? it.PPI_ALTVALORPDV : i.column() == 7 ? it.PPI_ALTVALORPDV && it.ALTVALORMIX : true;
            return editavel ? QVariant() : QVariant(QColor(Qt::gray));
        }
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        switch (i.column()) {
        case 0: return it.PRP_CODIGO;
        case 1: return it.PRP_NOME;
        case 2: return it.PPI_SEQ;
        case 3: return it.PRO_CODIGO;
        case 4: return it.PRO_DESCRICAO;
        case 5: return it.PPI_ALTVALORPDV ? QStringLiteral("Sim") : QStringLiteral("Não");
        case 6: return it.PPI_VALOR.format(QStringLiteral("0.00"));
        case 7: return it.PPI_VALORMIX.format(QStringLiteral("0.00"));
        case 8: return it.PPI_DTINICIO.toString(QStringLiteral("dd/MM/yyyy"));
        case 9: return it.PPI_DTFIM.toString(QStringLiteral("dd/MM/yyyy"));
        default: return it.dias[size_t(i.column() - 10)] ? QStringLiteral("X") : QString();
        }
    }
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        const Item &it = m_itens[size_t(i.row())];
        if (m_nivel == 2 && ((i.column() == 6 && it.PPI_ALTVALORPDV) || (i.column() == 7 && it.PPI_ALTVALORPDV && it.ALTVALORMIX)))
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex &i, const QVariant &v, int role) override
    {
        bool ok = false;
        const Currency c = Currency::fromString(v.toString().trimmed(), &ok);
        if (role != Qt::EditRole || !ok || c.isNegative() || !(flags(i) & Qt::ItemIsEditable))
            return false;
        (i.column() == 6 ? m_itens[size_t(i.row())].PPI_VALOR : m_itens[size_t(i.row())].PPI_VALORMIX) = c;
        alterado = true;
        emit dataChanged(i, i);
        return true;
    }
    bool alterado = false;

private:
    std::vector<Item> &m_itens;
    int m_nivel;
};

} // namespace

namespace TfrmConfigPromocaoItem {

void ExibirForm()
{
    TMDCore &md = ModuloAtual();
    const TMDIdentity &id = MDIdentity(md);
    const int loja = id.iLOJ_CODIGO > 0 ? id.iLOJ_CODIGO : id.iLojaPadrao;
    const int nivel = Untfuncoes::FiltrarUsuario(loja, id.sUSU_NOME, QStringLiteral("frmConfigProdutoValor"), true);
    if (nivel <= 0) {
        Untfuncoes::MensagemPermissaoNaoConcedida();
        return;
    }
    std::vector<Item> itens;
    DialogoMendro d(QStringLiteral("Configuração de valor de item de promoção por produto"));
    d.setObjectName(QStringLiteral("frmConfigPromocaoItem"));
    auto *g = new QGridLayout;
    const QDate hoje = QDate::currentDate();
    auto *ini = new QDateEdit(QDate(hoje.year(), hoje.month(), 1), d.corpo());
    ini->setObjectName(QStringLiteral("dedDataInicial"));
    auto *fim = new QDateEdit(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()), d.corpo());
    fim->setObjectName(QStringLiteral("dedDataFinal"));
    for (QDateEdit *e : {ini, fim}) {
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
    }
    const auto codigo = [&](const char *nome) {
        auto *e = new QLineEdit(d.corpo());
        e->setObjectName(QString::fromLatin1(nome));
        e->setValidator(new QIntValidator(0, 999999999, e));
        return e;
    };
    QLineEdit *grupo = codigo("edtCodGrupo"), *promocao = codigo("edtCodPromocao"), *produto = codigo("edtCodProduto");
    auto *alteracao = new QComboBox(d.corpo());
    alteracao->setObjectName(QStringLiteral("cbxAlteracao"));
    alteracao->addItems({QStringLiteral("Todos"), QStringLiteral("Sim"), QStringLiteral("Não")});
    g->addWidget(new QLabel(QStringLiteral("Período"), d.corpo()), 0, 0);
    g->addWidget(ini, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("à"), d.corpo()), 0, 2);
    g->addWidget(fim, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Grupo"), d.corpo()), 1, 0);
    g->addWidget(grupo, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Promoção"), d.corpo()), 1, 2);
    g->addWidget(promocao, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Produto"), d.corpo()), 2, 0);
    g->addWidget(produto, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Alteração valor"), d.corpo()), 2, 2);
    g->addWidget(alteracao, 2, 3);
    auto *diasLinha = new QHBoxLayout;
    std::array<QCheckBox *, 7> dias{};
    const char *nomesDias[] = {"Domingo", "Segunda - feira", "Terça - feira", "Quarta - feira", "Quinta - feira", "Sexta - feira", "Sábado"};
    for (int i = 0; i < 7; ++i) {
        dias[size_t(i)] = new QCheckBox(QString::fromUtf8(nomesDias[i]), d.corpo());
        dias[size_t(i)]->setObjectName(QStringLiteral("ckbDia%1").arg(i));
        diasLinha->addWidget(dias[size_t(i)]);
    }
    g->addLayout(diasLinha, 3, 0, 1, 4);
    auto *consultar = new QPushButton(QStringLiteral("Consultar"), d.corpo());
    consultar->setObjectName(QStringLiteral("btnConsultar"));
    g->addWidget(consultar, 3, 4);
    d.layoutCorpo()->addLayout(g);
    ModeloItens modelo(itens, nivel);
    auto *grade = new QTableView(d.corpo());
    grade->setObjectName(QStringLiteral("dbcgDados"));
    grade->setModel(&modelo);
    grade->setMinimumSize(QSize(1000, 360));
    d.layoutCorpo()->addWidget(grade);
    auto *barra = new QHBoxLayout;
    const auto botao = [&](const char *nome, const QString &t) {
        auto *b = new QPushButton(t, d.corpo());
        b->setObjectName(QString::fromLatin1(nome));
        barra->addWidget(b);
        return b;
    };
    QPushButton *salvar = botao("btnSalvar", QStringLiteral("Salvar [F5]"));
    QPushButton *avancado = botao("btnAvancado", QStringLiteral("Avançado [F6]"));
    QPushButton *cancelar = botao("btnCancelar", QStringLiteral("Cancelar [F8]"));
    barra->addStretch();
    QPushButton *fechar = botao("btnFechar", QStringLiteral("Fechar [F7]"));
    d.layoutCorpo()->addLayout(barra);

    bool aberta = false;
    const auto travar = [&](bool lista) {
        aberta = lista;
        for (QWidget *w : std::initializer_list<QWidget *>{ini, fim, grupo, promocao, produto, alteracao, consultar})
            w->setEnabled(!lista);
        for (QCheckBox *c : dias)
            c->setEnabled(!lista);
        salvar->setEnabled(lista);
        avancado->setEnabled(lista);
        cancelar->setEnabled(lista);
    };
    const auto carregar = [&] {
        const QString recusa = ValidarPeriodo(ini->date(), fim->date());
        if (!recusa.isEmpty()) {
            Avisos::aviso(recusa);
            return;
        }
        Filtro f;
        f.inicio = ini->date();
        f.fim = fim->date();
        f.grupo = grupo->text().toInt();
        f.promocao = promocao->text().toInt();
        f.produto = produto->text().toInt();
        f.alteracao = alteracao->currentIndex();
        for (int i = 0; i < 7; ++i)
            f.dias[size_t(i)] = dias[size_t(i)]->isChecked();
        if (!Carregar(md, loja, f, itens))
            return;
        modelo.alterado = false;
        modelo.atualizar();
        travar(true);
        grade->setFocus();
        if (!itens.empty())
            grade->setCurrentIndex(modelo.index(0, 6));
    };
    const auto desfazer = [&] {
        itens.clear();
        modelo.atualizar();
        travar(false);
        ini->setFocus();
    };
    const auto gravar = [&]() -> bool {
        if (!aberta || nivel < 2)
            return false;
        if (!Gravar(md, loja, itens))
            return false;
        desfazer();
        return true;
    };
    QObject::connect(consultar, &QPushButton::clicked, &d, carregar);
    QObject::connect(cancelar, &QPushButton::clicked, &d, desfazer);
    QObject::connect(salvar, &QPushButton::clicked, &d, [&] {
        if (salvar->isEnabled() && Untfuncoes::Confirmar(QStringLiteral("Deseja salvar as alterações?")))
            (void)gravar(); // a failure was told; the list keeps its changes
    });
    QObject::connect(avancado, &QPushButton::clicked, &d, [&] {
        if (!aberta)
            return;
        DialogoMendro p(QStringLiteral("Avançado"));
        p.setObjectName(QStringLiteral("pnlAvancado"));
        auto *inc = new QCheckBox(QStringLiteral("Incrementar Valor"), p.corpo());
        inc->setObjectName(QStringLiteral("ckbIncrementar"));
        auto *dec = new QCheckBox(QStringLiteral("Decrementar Valor"), p.corpo());
        dec->setObjectName(QStringLiteral("ckbDecrementar"));
        auto *perc = new QDoubleSpinBox(p.corpo());
        perc->setObjectName(QStringLiteral("edtPercentual"));
        perc->setDecimals(2);
        perc->setRange(0, 99999);
        QObject::connect(inc, &QCheckBox::toggled, dec, [dec](bool on) { if (on) dec->setChecked(false); });
        QObject::connect(dec, &QCheckBox::toggled, inc, [inc](bool on) { if (on) inc->setChecked(false); });
        p.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Alterar Todos"), p.corpo()));
        p.layoutCorpo()->addWidget(inc);
        p.layoutCorpo()->addWidget(dec);
        auto *l = new QHBoxLayout;
        l->addWidget(new QLabel(QStringLiteral("Percentual"), p.corpo()));
        l->addWidget(perc);
        l->addWidget(new QLabel(QStringLiteral("%"), p.corpo()));
        p.layoutCorpo()->addLayout(l);
        auto *executar = new QPushButton(QStringLiteral("Executar [F5]"), p.corpo());
        executar->setObjectName(QStringLiteral("btnExecutar"));
        auto *cancelarP = new QPushButton(QStringLiteral("Cancelar [F6]"), p.corpo());
        auto *b = new QHBoxLayout;
        b->addStretch();
        b->addWidget(executar);
        b->addWidget(cancelarP);
        p.layoutCorpo()->addLayout(b);
        QObject::connect(cancelarP, &QPushButton::clicked, &p, &QDialog::reject);
        QObject::connect(executar, &QPushButton::clicked, &p, [&] {
            if (nivel < 2) {
                Untfuncoes::MensagemPermissaoNaoConcedida();
                return;
            }
            if (!inc->isChecked() && !dec->isChecked()) {
                Avisos::aviso(QStringLiteral("Marque algum campo (Incrementar ou Decrementar)."));
                return;
            }
            if (perc->value() <= 0) {
                Avisos::aviso(inc->isChecked() ? QStringLiteral("Digite o percentual para incremento.")
                                               : QStringLiteral("Digite o percentual para decremento."));
                perc->setFocus();
                return;
            }
            AlterarPercentual(itens, Currency::fromDouble(perc->value()), inc->isChecked());
            modelo.alterado = true;
            modelo.atualizar();
            p.accept();
        });
        p.exec();
    });
    QObject::connect(fechar, &QPushButton::clicked, &d, [&] {
        if (aberta && nivel == 2 && modelo.alterado && Untfuncoes::Confirmar(QStringLiteral("Deseja salvar alterações?")) && !gravar())
            return;
        d.accept();
    });
    const auto atalho = [&](Qt::Key k, QPushButton *b) {
        QObject::connect(new QShortcut(QKeySequence(k), &d), &QShortcut::activated, b, [b] {
            if (b->isEnabled())
                b->click();
        });
    };
    atalho(Qt::Key_F5, salvar);
    atalho(Qt::Key_F6, avancado);
    atalho(Qt::Key_F7, fechar);
    atalho(Qt::Key_F8, cancelar);
    travar(false);
    carregar();
    d.setWindowState(Qt::WindowMaximized);
    d.exec();
}

} // namespace TfrmConfigPromocaoItem
