/*
 * Loads, saves, deletes and searches the rows of one table, whose name, code column and store
 * scope come from the constructor. Derived screens bind their controls through ligar or
 * ligarValor, and each binding keeps a column name with one function that reads the control and
 * one that fills it. CarregarRegistro passes a row through the filling functions; GravarRegistro
 * collects values from the reading ones and builds an INSERT or an UPDATE, depending on
 * cEstadoTabela. Load, update and delete address the row through condicaoChave and
 * parametrosChave, which have to stay in step.
 */
#include "backoffice/devices/ui/CadastroDispositivo.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "core/ParteAtual.h"
#include "core/counters/TMDCounters.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "kit/TfrmPesquisar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

CadastroDispositivo::CadastroDispositivo(const QString &titulo, const QString &tabela, const QString &campoCodigo,
                                         int moduloAuditoria, bool lojaNaChave)
    : CadastroCatalogoVenda(titulo), m_tabela(tabela), m_campoCodigo(campoCodigo), m_modulo(moduloAuditoria),
      m_lojaNaChave(lojaNaChave)
{
    // The base receives the store column only when it is part of the key, matching the condition
    // condicaoChave builds.
    definirTabela(tabela, campoCodigo, lojaNaChave ? QStringLiteral("LOJ_CODIGO") : QString());
}

// Blank text, spaces included, is saved as null, and null is shown as an empty field. Trimming on
// save serves just that test: other text is stored with its outer spaces, which are trimmed when
// it is shown.
void CadastroDispositivo::ligar(const QString &coluna, QLineEdit *e, bool maiusculas)
{
    ligarValor(
        coluna,
        [e, maiusculas] {
            const QString t = maiusculas ? e->text().toUpper() : e->text();
            return t.trimmed().isEmpty() ? SqlValue() : SqlValue(t);
        },
        [e](const SqlValue &v) { e->setText(v.isNull() ? QString() : v.asString().trimmed()); });
}

void CadastroDispositivo::ligar(const QString &coluna, QCheckBox *c)
{
    ligarValor(
        coluna, [c] { return SqlValue(c->isChecked() ? QStringLiteral("S") : QStringLiteral("N")); },
        [c](const SqlValue &v) { c->setChecked(flagS(v)); });
}

// No selection (index -1) and null stand for each other. With deslocamento 1, the first item is
// saved as 1 and a stored 1 selects index 0 again.
void CadastroDispositivo::ligar(const QString &coluna, QComboBox *c, int deslocamento)
{
    ligarValor(
        coluna,
        [c, deslocamento] { return c->currentIndex() < 0 ? SqlValue() : SqlValue(c->currentIndex() + deslocamento); },
        [c, deslocamento](const SqlValue &v) { c->setCurrentIndex(v.isNull() ? -1 : int(v.asInteger()) - deslocamento); });
}

// Both functions are kept and run later, at load and save time, so the controls they capture must
// live as long as the form. The order of the calls becomes the column order of the SELECT and, by
// default, of the INSERT and UPDATE.
void CadastroDispositivo::ligarValor(const QString &coluna, std::function<SqlValue()> valor,
                                     std::function<void(const SqlValue &)> mostrar)
{
    m_colunas.push_back({coluna, std::move(valor), std::move(mostrar)});
}

// The pointer leads into m_colunas, so it must not be kept across a later ligarValor. An unbound
// name gives nullptr.
const CadastroDispositivo::Coluna *CadastroDispositivo::coluna(const QString &nome) const
{
    for (const Coluna &c : m_colunas)
        if (c.nome == nome)
            return &c;
    return nullptr;
}

// An override that drops a name keeps that column out of the INSERT and UPDATE, while
// CarregarRegistro still reads and shows it.
QStringList CadastroDispositivo::ColunasGravadas() const
{
    QStringList l;
    for (const Coluna &c : m_colunas)
        l << c.nome;
    return l;
}

QString CadastroDispositivo::TextoAuditoria(int cod, bool) const
{
    return QStringLiteral("%1 - %2").arg(cod).arg(Descricao());
}

// The :LOJ marker appears under the same m_lojaNaChave test that makes parametrosChave supply its
// value; change both together.
QString CadastroDispositivo::condicaoChave() const
{
    QString w = QStringLiteral("%1 = :COD").arg(m_campoCodigo);
    if (m_lojaNaChave)
        w += QStringLiteral(" AND LOJ_CODIGO = :LOJ");
    return w;
}

SqlParams CadastroDispositivo::parametrosChave(int cod) const
{
    SqlParams p{{"COD", cod}};
    if (m_lojaNaChave)
        p.emplace_back(QStringLiteral("LOJ"), loja());
    return p;
}

// The two results differ: false means the query failed, while true with encontrado false means
// that no row has this code. In both cases the bound controls are left untouched.
bool CadastroDispositivo::CarregarRegistro(int cod, bool &encontrado)
{
    encontrado = false;
    QStringList nomes;
    for (const Coluna &c : m_colunas)
        nomes << c.nome;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(nomes.join(QStringLiteral(", ")), m_tabela, condicaoChave()),
                              ds, TMDDatabase::ibtAuxiliar, parametrosChave(cod))
        != TMDDatabase::rsOk)
        return false;
    encontrado = !ds->IsEmpty();
    if (encontrado)
        for (const Coluna &c : m_colunas)
            c.mostrar(ds->FieldByName(c.nome));
    return true;
}

// The column values are read from the controls once, before any SQL, so each insert attempt writes
// the same data. Refusal by ValidarGravacao or ConfirmarGravacao ends the save before the database
// is touched.
bool CadastroDispositivo::GravarRegistro()
{
    if (!ValidarGravacao() || !ConfirmarGravacao())
        return false;
    TMDCore &md = ModuloAtual();
    const int lojaAtual = loja();
    const QStringList gravadas = ColunasGravadas();
    SqlParams valores;
    // A name from ColunasGravadas that has no binding is skipped, so an override can leave columns
    // out but cannot add one without ligarValor.
    for (const QString &n : gravadas)
        if (const Coluna *c = coluna(n))
            valores.emplace_back(n, c->valor());
    if (cEstadoTabela == QLatin1Char('I')) {
        // The store and the code are written here in any case, even when the store is not in the
        // key. A screen must therefore not bind these two columns itself, or the INSERT would name
        // them twice.
        QStringList nomes{QStringLiteral("LOJ_CODIGO"), m_campoCodigo}, marcas{QStringLiteral(":LOJ"), QStringLiteral(":COD")};
        for (const auto &[n, v] : valores) {
            nomes << n;
            marcas << QLatin1Char(':') + n;
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_tabela, nomes.join(QStringLiteral(", ")),
                                                                                  marcas.join(QStringLiteral(", ")));
        const int primeiro = codigo();
        // Works on a copy of the values, so the code of one attempt is not still among the
        // parameters of the next.
        auto inserir = [&](int c) -> quint8 {
            SqlParams p = valores;
            p.emplace_back(QStringLiteral("LOJ"), lojaAtual);
            p.emplace_back(QStringLiteral("COD"), c);
            return MDDatabase(md).ExecutarSQL(sql, 1, TMDDatabase::ibtPrincipal, p);
        };
        int gravado = 0, falhas = 0;
        if (InsereNoProximoCodigo()) {
            gravado = CatalogoVenda::InserirComProximoCodigo(primeiro, [&](int c) -> quint8 {
                // Code 32767 is still tried; 32768 and above give an error without reaching the
                // database.
                if (c > 32767)
                    return TMDDatabase::rsErro;
                if (c != primeiro) // the attempt before met a duplicate key: its transaction ends here
                    MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
                return inserir(c);
            });
        } else {
            // Only failures count in falhas. If code 7 is stored at the third attempt, gravado is
            // 7 and falhas is 2, so the counter call below receives 9. On the next-free-code path
            // falhas stays 0 and the counter gets the stored code itself.
            for (int tentativa = 0; tentativa < 10 && gravado == 0; ++tentativa) {
                if (tentativa > 0) // the attempt before failed: its transaction ends here
                    MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
                if (inserir(primeiro) == TMDDatabase::rsOk)
                    gravado = primeiro;
                else
                    ++falhas;
            }
            // Not stored under its own code (another terminal holds it, or the database refused
            // every attempt): said, never left silent, and the screen goes back to browsing with
            // the focus on the code, as after any save of such a registry.
            if (gravado == 0) {
                MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
                Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não foi possível gravar o código %1.").arg(primeiro));
                VoltarNavegacao();
                return false;
            }
        }
        // GravarJunto runs before the commit, so its failure takes the new row back together with
        // whatever it wrote.
        if (gravado == 0 || !GravarJunto(gravado)) {
            MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
            return false;
        }
        MDDatabase(md).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
        // The code used is the one the base raises the counter to.
        edtCodigo()->setText(QString::number(gravado));
        // Audit and counter come after the commit and use gravado, which may differ from the code
        // first proposed. The counter's result is ignored: the row is already stored, so the save
        // still reports success.
        if (m_modulo > 0)
            MDLogs(md).GravarLogBD(lojaAtual, m_modulo, 1, TextoAuditoria(gravado, false));
        if (!campoControle().isEmpty())
            (void)MDCounters(md).GerarControle(lojaAtual, campoControle(), gravado + falhas);
        return true;
    }
    // With no column to write, the SET list would be empty and the UPDATE invalid SQL; the save
    // counts as done.
    if (valores.empty())
        return true;
    QStringList sets;
    for (const auto &[n, v] : valores)
        sets << QStringLiteral("%1 = :%1").arg(n);
    // Column markers carry the column names, and the key adds COD and LOJ to the same list, so no
    // bound column may bear either of those names.
    SqlParams p = valores;
    for (auto &k : parametrosChave(codigo()))
        p.push_back(k);
    if (MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_tabela, sets.join(QStringLiteral(", ")), condicaoChave()),
                                   3, TMDDatabase::ibtPrincipal, p)
        != TMDDatabase::rsOk)
        return false;
    if (m_modulo > 0)
        MDLogs(md).GravarLogBD(lojaAtual, m_modulo, 2, TextoAuditoria(codigo(), true));
    return true;
}

// The audit row follows only a delete that succeeded. Its text is built from the controls, which
// must still show the deleted record at this point.
bool CadastroDispositivo::ExcluirRegistro()
{
    if (!CatalogoVenda::ExcluirRegistro(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_tabela, condicaoChave()), parametrosChave(codigo())))
        return false;
    if (m_modulo > 0)
        MDLogs->GravarLogBD(loja(), m_modulo, 3, TextoAuditoria(codigo(), true));
    return true;
}

// Call it once the row is gone, since the maximum is read from the table: if 12 is deleted and 11
// is the highest left, the counter is set to 11.
void CadastroDispositivo::BaixarControle()
{
    if (campoControle().isEmpty())
        return;
    TMDCore &md = ModuloAtual();
    (void)MDCounters(md).GerarControle(loja(), campoControle(), MDDatabase(md).MaxCodigo(loja(), m_campoCodigo, m_tabela), true);
}

// The column lists are joined in display order: searched, listadas, code, depois. Pesquisar leaves
// the chosen code in chave, which is copied to the code field; loading the record is not done
// here. Without a choice the code field keeps its text and gets the focus.
bool CadastroDispositivo::LocalizarPor(const QString &titulo, const QVector<QPair<QString, QString>> &colunas, bool porCodigo,
                                       const QVector<QPair<QString, QString>> &listadas,
                                       const QVector<QPair<QString, QString>> &depois)
{
    QVector<tOpcao> opcoes;
    QVector<tCampo> campos;
    for (const auto &[rotulo, coluna] : colunas) {
        opcoes.push_back({rotulo, coluna});
        campos.push_back({coluna, rotulo, {}, false});
    }
    for (const auto &[rotulo, coluna] : listadas)
        campos.push_back({coluna, rotulo, {}, false});
    campos.push_back({m_campoCodigo, QStringLiteral("Código"), {}, false});
    for (const auto &[rotulo, coluna] : depois)
        campos.push_back({coluna, rotulo, {}, false});
    if (porCodigo)
        opcoes.push_back({QStringLiteral("Código"), m_campoCodigo});
    QVector<TChave> chave{{m_campoCodigo, {}}};
    SqlParams p;
    if (m_lojaNaChave)
        p.emplace_back(QStringLiteral("LOJ"), loja());
    if (!TfrmPesquisar::Pesquisar(titulo, opcoes, campos, chave, m_tabela, m_lojaNaChave ? QStringLiteral("LOJ_CODIGO = :LOJ") : QString(), p)) {
        edtCodigo()->setFocus();
        return false;
    }
    edtCodigo()->setText(chave[0].Valor);
    return true;
}
