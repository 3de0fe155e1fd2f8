#include "customers/ui/TfrmConsLogrClie.h"

#include "core/Titulos.h"
#include "customers/CadastroCliente.h"
#include "kit/DialogoMendro.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The street list's cells: the selected row navy with white text, and in the street's cell the
// part that matches the typed text in maroon (yellow on the selected row).
class RealceRua : public QStyledItemDelegate
{
public:
    RealceRua(std::function<QString()> busca, std::function<bool()> parte, QObject *pai)
        : QStyledItemDelegate(pai), m_busca(std::move(busca)), m_parte(std::move(parte))
    {
    }
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const bool selecionada = opt.state & QStyle::State_Selected;
        const QString texto = opt.text;
        opt.text.clear();
        if (selecionada) {
            opt.palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
            opt.palette.setColor(QPalette::HighlightedText, Qt::white);
        }
        const QWidget *w = opt.widget;
        QStyle *estilo = w ? w->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
        const QRect area = estilo->subElementRect(QStyle::SE_ItemViewItemText, &opt, w).adjusted(2, 0, -2, 0);
        const Trecho t = index.column() == 0 ? trecho(texto) : Trecho{};
        const QColor normal = selecionada ? QColor(Qt::white) : opt.palette.color(QPalette::Text);
        const QColor realce = selecionada ? QColor(Qt::yellow) : QColor(128, 0, 0);
        p->save();
        p->setFont(opt.font);
        p->setClipRect(area);
        const QFontMetrics fm(opt.font);
        int x = area.left();
        const int y = area.top() + (area.height() - fm.height()) / 2 + fm.ascent();
        const auto escrever = [&](const QString &s, const QColor &cor) {
            p->setPen(cor);
            p->drawText(x, y, s);
            x += fm.horizontalAdvance(s);
        };
        escrever(texto.left(t.inicio), normal);
        escrever(texto.mid(t.inicio, t.tamanho), realce);
        escrever(texto.mid(t.inicio + t.tamanho), normal);
        p->restore();
    }

    struct Trecho
    {
        int inicio = 0, tamanho = 0;
    };
    // Where the typed text lies in the street's name (case-insensitive): at its start, or
    // anywhere in "PARTE DO TEXTO"; nothing when it is not there.
    Trecho trecho(const QString &nome) const
    {
        const QString b = m_busca().trimmed();
        if (b.isEmpty())
            return {};
        const int i = nome.indexOf(b, 0, Qt::CaseInsensitive);
        if (i < 0 || (!m_parte() && i != 0))
            return {};
        return {int(i), int(b.size())};
    }

private:
    std::function<QString()> m_busca;
    std::function<bool()> m_parte;
};

class TelaLogradouro : public DialogoMendro
{
public:
    explicit TelaLogradouro(const std::vector<CadastroCliente::Logradouro> &ruas) : DialogoMendro(QStringLiteral("Consulta de Logradouro Clientes")), m_ruas(ruas)
    {
        setObjectName(QStringLiteral("frmConsLogrClie"));
        auto *linha = new QHBoxLayout;
        layoutCorpo()->addLayout(linha);
        edtBusca = new QLineEdit(corpo());
        edtBusca->setObjectName(QStringLiteral("edtBusca"));
        edtBusca->setMaxLength(40);
        linha->addWidget(edtBusca, 1);
        cbModo = new QComboBox(corpo());
        cbModo->addItems({QStringLiteral("INÍCIO DO TEXTO"), QStringLiteral("PARTE DO TEXTO")});
        linha->addWidget(cbModo);
        grid = new QTableWidget(0, 5, corpo());
        grid->setObjectName(QStringLiteral("grdLogradouro"));
        grid->setHorizontalHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("CEP"), QStringLiteral("Inicio"), QStringLiteral("Fim"),
                                         QStringLiteral("Região")});
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->verticalHeader()->hide();
        grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        grid->setMinimumSize(640, 320);
        // Every cell is drawn by it (the selected row navy across), the match in the street's.
        grid->setItemDelegate(new RealceRua([this] { return edtBusca->text(); }, [this] { return cbModo->currentIndex() == 1; }, grid));
        grid->installEventFilter(this);
        layoutCorpo()->addWidget(grid);
        auto *fechar = new QPushButton(QStringLiteral("&Fechar [ESC]"), corpo());
        layoutCorpo()->addWidget(fechar, 0, Qt::AlignRight);
        QObject::connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
        QObject::connect(edtBusca, &QLineEdit::textEdited, this, [this](const QString &t) {
            const int p = edtBusca->cursorPosition();
            edtBusca->setText(t.toUpper());
            edtBusca->setCursorPosition(p);
            filtrar();
        });
        QObject::connect(cbModo, &QComboBox::currentIndexChanged, this, [this] { filtrar(); });
        QObject::connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { escolher(); });
        filtrar();
        edtBusca->setFocus();
    }
    const CadastroCliente::Logradouro *escolhido = nullptr;

protected:
    // A key typed while the list itself has the focus takes the current row, as Enter does; the
    // moving keys move, and Esc closes without a choice.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == grid && e->type() == QEvent::KeyPress) {
            const auto *k = static_cast<const QKeyEvent *>(e);
            if (k->key() != Qt::Key_Escape && !k->text().isEmpty() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                escolher();
                return true;
            }
        }
        return DialogoMendro::eventFilter(o, e);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (grid->rowCount() > 0)
                grid->selectRow(std::clamp(grid->currentRow() + (e->key() == Qt::Key_Up ? -1 : 1), 0, grid->rowCount() - 1));
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter: escolher(); return;
        default: return DialogoMendro::keyPressEvent(e);
        }
    }

private:
    void filtrar()
    {
        const QString t = edtBusca->text().trimmed();
        const bool parte = cbModo->currentIndex() == 1;
        m_visiveis.clear();
        for (const auto &r : m_ruas)
            if (t.isEmpty() || (parte ? r.LGR_LOGRADOURO.contains(t) : r.LGR_LOGRADOURO.startsWith(t)))
                m_visiveis.push_back(&r);
        grid->setRowCount(int(m_visiveis.size()));
        for (int i = 0; i < int(m_visiveis.size()); ++i) {
            const auto *r = m_visiveis[size_t(i)];
            const QStringList c{r->LGR_LOGRADOURO, r->LGR_CEP, QString::number(r->LGR_INFERIOR), QString::number(r->LGR_SUPERIOR), r->REG_NOME};
            for (int j = 0; j < 5; ++j)
                grid->setItem(i, j, new QTableWidgetItem(c[j]));
        }
        if (!m_visiveis.empty())
            grid->selectRow(0);
    }
    void escolher()
    {
        const int r = grid->currentRow();
        if (r < 0 || r >= int(m_visiveis.size()))
            return;
        escolhido = m_visiveis[size_t(r)];
        accept();
    }
    const std::vector<CadastroCliente::Logradouro> &m_ruas;
    std::vector<const CadastroCliente::Logradouro *> m_visiveis;
    QLineEdit *edtBusca;
    QComboBox *cbModo;
    QTableWidget *grid;
};

} // namespace

QString TfrmConsLogrClie::ExibirForm(QString &CEP, int &LGR_CODIGO)
{
    const std::vector<CadastroCliente::Logradouro> ruas = CadastroCliente::Logradouros(CEP);
    if (ruas.empty()) {
        Avisos::aviso(QStringLiteral("Não há Logradouro cadastrado."));
        return {};
    }
    if (ruas.size() == 1) {
        CEP = ruas.front().LGR_CEP;
        LGR_CODIGO = ruas.front().LGR_CODIGO;
        return ruas.front().LGR_LOGRADOURO;
    }
    TelaLogradouro t(ruas);
    // the whole screen, under a title bar that names no sale, with its hh:nn clock
    t.telaCheiaVenda(DialogoMendro::MolduraVenda{.tipoVenda = 0, .fechar = false, .corpoInteiro = true, .relogioSegundos = 30});
    if (t.exec() != QDialog::Accepted || !t.escolhido) {
        CEP.clear();
        LGR_CODIGO = 0;
        return {};
    }
    CEP = t.escolhido->LGR_CEP;
    LGR_CODIGO = t.escolhido->LGR_CODIGO;
    return t.escolhido->LGR_LOGRADOURO;
}
