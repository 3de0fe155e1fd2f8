/*
 * Turns the columns a screen declares into its SELECT, INSERT, UPDATE and DELETE. A derived screen
 * declares fields in its constructor through the helpers, which add the control to the form and a
 * pair of functions to m_colunas; loading calls the showing function, saving the reading one.
 * m_regras supplies the table, the key and the points where the screens differ. Inserting and
 * deleting also write the audit row and adjust the code counter, in that order and after the table
 * has accepted the change.
 */
#include "customers/retaguarda/CadastroRetaguardaCliente.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "core/Untfuncoes_dialog.h"
#include "kit/Untfuncoes_mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>

CadastroRetaguardaCliente::CadastroRetaguardaCliente(const QString &titulo, Regras regras)
    : CadastroCatalogoVenda(titulo), m_regras(std::move(regras))
{
    // No table declared to the base: the loads, saves, deletes and the counter after a delete are
    // this class's (the base would set the counter from a store column a city has not).
}

// The order of declaration is the order of the columns in the SQL and of the C0, C1 parameters. A
// name declared twice would appear twice in the INSERT, which the database refuses.
void CadastroRetaguardaCliente::coluna(const QString &nome, std::function<SqlValue()> valor, std::function<void(const SqlValue &)> mostrar)
{
    m_colunas.push_back({nome, std::move(valor), std::move(mostrar)});
}

// An emptied field is saved as an empty SqlValue and not as an empty text. Both functions trim, so
// padding blanks of a stored value do not come back on the next save. They hold the bare pointer
// of the control, which therefore has to live as long as the screen.
QLineEdit *CadastroRetaguardaCliente::texto(const QString &col, const QString &rotulo, int tamanho, bool maiusculas, bool obrigatorio)
{
    auto *e = new QLineEdit;
    e->setObjectName(QStringLiteral("edt") + col);
    e->setMaxLength(tamanho);
    // Eight pixels per character plus a margin, with a ceiling: 10 characters give 120, and from
    // 48 characters on the width stays at 420.
    e->setMinimumWidth(qMin(420, 40 + tamanho * 8));
    adicionarCampo(col, rotulo, e, obrigatorio);
    if (maiusculas)
        EscolhaCatalogoVenda::Maiusculas(e);
    coluna(
        col, [e] { return e->text().trimmed().isEmpty() ? SqlValue() : SqlValue(e->text().trimmed()); },
        [e](const SqlValue &v) { e->setText(v.asString().trimmed()); });
    return e;
}

// Unlike texto, this column is written even when nothing was typed: displayText then returns the
// bare mask, where text would drop the blanks.
QLineEdit *CadastroRetaguardaCliente::mascara(const QString &col, const QString &rotulo, const QString &m)
{
    auto *e = new QLineEdit;
    e->setObjectName(QStringLiteral("edt") + col);
    e->setInputMask(m);
    e->setMaximumWidth(120);
    adicionarCampo(col, rotulo, e);
    // Stored as the mask shows it, blanks and hyphen included.
    coluna(
        col, [e] { return SqlValue(e->displayText()); }, [e](const SqlValue &v) { e->setText(v.asString()); });
    return e;
}

// The blank entry added first holds index 0, which is why a state not found in the list (findText
// gives -1) can fall back to 0 and show as blank. Saving then stores an empty value for it.
QComboBox *CadastroRetaguardaCliente::listaUF(const QString &col, const QString &rotulo)
{
    auto *c = new QComboBox;
    c->setObjectName(QStringLiteral("cbx") + col);
    c->addItem(QString());
    c->addItems(CadastroRetaguarda::Estados());
    adicionarCampo(col, rotulo, c);
    coluna(
        col, [c] { return c->currentText().isEmpty() ? SqlValue() : SqlValue(c->currentText()); },
        [c](const SqlValue &v) { c->setCurrentIndex(qMax(0, c->findText(v.asString().trimmed()))); });
    return c;
}

QString CadastroRetaguardaCliente::PerguntaExistente(const QString &codigo) const
{
    return m_regras.pergunta.arg(codigo);
}

int CadastroRetaguardaCliente::lojaAuditoria() const
{
    return m_regras.auditoriaLojaPadrao ? MDIdentity->iLojaPadrao : loja();
}

// The return value tells whether the read worked and encontrado whether the code exists. True with
// encontrado false therefore means a free code, while false means that nothing is known about it.
bool CadastroRetaguardaCliente::CarregarRegistro(int cod, bool &encontrado)
{
    encontrado = false;
    QStringList cols;
    for (const Coluna &c : m_colunas)
        cols << c.nome;
    // Table and column names cannot be bound as parameters, so they are written into the text and
    // come from the screen's own declarations. The code and the store are bound. At least one
    // column must have been declared, or the SELECT has an empty list.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :COD").arg(cols.join(QStringLiteral(", ")), m_regras.tabela, m_regras.campoCodigo);
    SqlParams p{{"COD", cod}};
    if (m_regras.porLoja) {
        sql += QStringLiteral(" AND LOJ_CODIGO = :LOJ");
        p.emplace_back(QStringLiteral("LOJ"), loja());
    }
    DataSetPtr ds;
    if (MDDatabase->Consultar(sql, ds, TMDDatabase::ibtAuxiliar, p) != TMDDatabase::rsOk)
        return false;
    encontrado = !ds->IsEmpty();
    if (encontrado)
        for (const Coluna &c : m_colunas)
            c.mostrar(ds->FieldByName(c.nome));
    return true;
}

// Validates, asks for confirmation, then inserts in state 'I' and updates in the others. The
// controls are read once into parameters that serve both statements. False leaves Gravado
// uncalled.
bool CadastroRetaguardaCliente::GravarRegistro()
{
    if (!Validar())
        return false;
    if (m_regras.naoVoltaNavegacao) {
        if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a %1?").arg(Untfuncoes::DescEstadoTabela(cEstadoTabela))))
            return false;
    } else if (!ConfirmarGravacao()) {
        return false;
    }
    TMDCore &md = ModuloAtual();
    const int lojaAtual = loja();
    SqlParams p;
    QStringList nomes, valores, sets;
    // With columns CID_NOME and CID_UF this builds the parameters C0 and C1, the values ":C0, :C1"
    // and the assignments "CID_NOME = :C0, CID_UF = :C1". A number after the C keeps these names
    // apart from COD.
    for (size_t i = 0; i < m_colunas.size(); ++i) {
        const QString n = QStringLiteral("C%1").arg(i);
        p.emplace_back(n, m_colunas[i].valor());
        nomes << m_colunas[i].nome;
        valores << QLatin1Char(':') + n;
        sets << m_colunas[i].nome + QStringLiteral(" = :") + n;
    }
    if (m_regras.porLoja)
        p.emplace_back(QStringLiteral("LOJ"), lojaAtual);
    if (cEstadoTabela == QLatin1Char('I')) {
        // For a table with a store the text becomes "INSERT INTO t (LOJ_CODIGO, code, a) VALUES
        // (:LOJ, :COD, :C0)". Without one, both LOJ pieces are empty and the code comes first.
        const QString sql = QStringLiteral("INSERT INTO %1 (%2%3, %4) VALUES (%5:COD, %6)")
                                .arg(m_regras.tabela, m_regras.porLoja ? QStringLiteral("LOJ_CODIGO, ") : QString(), m_regras.campoCodigo,
                                     nomes.join(QStringLiteral(", ")), m_regras.porLoja ? QStringLiteral(":LOJ, ") : QString(),
                                     valores.join(QStringLiteral(", ")));
        // A code taken meanwhile by another terminal moves the row to the next free code.
        const int gravado = CatalogoVenda::InserirComProximoCodigo(codigo(), [&](int c) {
            // Each attempt gets its own copy of the parameters, because the code changes from one
            // attempt to the next and COD must be bound just once.
            SqlParams q = p;
            q.emplace_back(QStringLiteral("COD"), c);
            return MDDatabase(md).ExecutarSQL(sql, 3, TMDDatabase::ibtPrincipal, q);
        });
        if (gravado <= 0)
            return false;
        // The audit row, the counter and Gravado take the stored code, which can differ from the
        // one on the screen when another terminal got there first.
        MDLogs(md).GravarLogBD(lojaAuditoria(), m_regras.modulo, 1, QString::number(gravado) + m_regras.separador + nomeAuditoria());
        (void)MDCounters(md).GerarControle(lojaAtual, campoControle(), gravado);
        Gravado(gravado);
        return true;
    }
    p.emplace_back(QStringLiteral("COD"), codigo());
    const bool ok = MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :COD%4")
                                                   .arg(m_regras.tabela, sets.join(QStringLiteral(", ")), m_regras.campoCodigo,
                                                        m_regras.porLoja ? QStringLiteral(" AND LOJ_CODIGO = :LOJ") : QString()),
                                               3, TMDDatabase::ibtPrincipal, p)
                    == TMDDatabase::rsOk;
    MDLogs(md).GravarLogBD(lojaAuditoria(), m_regras.modulo, 2, QString::number(codigo()) + m_regras.separador + nomeAuditoria());
    if (ok)
        Gravado(codigo());
    return ok;
}

// Code and store are taken before the delete and used for everything after it. The name for the
// audit is read from the controls, so they must still show the record when this runs.
bool CadastroRetaguardaCliente::ExcluirRegistro()
{
    TMDCore &md = ModuloAtual();
    const int cod = codigo(), lojaAtual = loja();
    SqlParams p{{"COD", cod}};
    QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = :COD").arg(m_regras.tabela, m_regras.campoCodigo);
    if (m_regras.porLoja) {
        sql += QStringLiteral(" AND LOJ_CODIGO = :LOJ");
        p.emplace_back(QStringLiteral("LOJ"), lojaAtual);
    }
    if (!CatalogoVenda::ExcluirRegistro(sql, p))
        return false;
    MDLogs(md).GravarLogBD(lojaAuditoria(), m_regras.modulo, 3, QString::number(cod) + m_regras.separador + nomeAuditoria());
    // The counter goes back to the highest code left, or (cities) to the deleted code.
    const int contador = m_regras.contadorNoExcluido ? cod : MDDatabase(md).MaxCodigo(lojaAtual, m_regras.campoCodigo, m_regras.tabela);
    (void)MDCounters(md).GerarControle(lojaAtual, campoControle(), contador, true);
    return true;
}

namespace CadastroRetaguarda {

// The list is built on the first call and shared from then on, so the returned reference stays
// valid. The entries are in alphabetical order of the abbreviation, and listaUF puts its own blank
// entry before them.
const QStringList &Estados()
{
    static const QStringList uf{QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
                                QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
                                QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
                                QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
                                QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("SE"),
                                QStringLiteral("SP"), QStringLiteral("TO")};
    return uf;
}

// The link reacts to changes of the box and does not apply its state at the start. Using the date
// field as context ends the connection when that field is destroyed. The caption may be null.
void LigarAtivo(QCheckBox *ativo, QLineEdit *data, QWidget *rotuloData)
{
    QObject::connect(ativo, &QCheckBox::toggled, data, [=](bool marcado) {
        if (marcado)
            data->clear();
        else if (data->text().remove(QLatin1Char('/')).trimmed().isEmpty())
            data->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        data->setEnabled(!marcado);
        if (rotuloData)
            rotuloData->setEnabled(!marcado);
    });
}

} // namespace CadastroRetaguarda
