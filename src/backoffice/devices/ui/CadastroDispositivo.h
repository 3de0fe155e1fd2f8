#pragma once
// What the registrations of the printers and devices menu share: each binds its controls to the
// columns of its table, and the base loads and saves them, inserts under the next free code when
// another terminal took the proposed one (the code used goes to the audit and the counter),
// writes the audit rows of its module, and deletes only what nothing else uses (the database
// refuses, and the operator is told).
#include "backoffice/catalogue/ui/CadastroCatalogoVenda.h"
#include "core/db/SqlValue.h"

#include <QPair>
#include <QVector>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;

class CadastroDispositivo : public CadastroCatalogoVenda
{
    Q_OBJECT
public:
    // `moduloAuditoria` 0: the screen writes no audit rows. `lojaNaChave` false: the code alone
    // names a row (the store is only recorded by the insert).
    CadastroDispositivo(const QString &titulo, const QString &tabela, const QString &campoCodigo, int moduloAuditoria,
                        bool lojaNaChave = true);

    // Opens a registration of this kind modally for the menu: store list for its permission key,
    // counter and key set first. Nothing is shown when the user may open it in no store.
    template <class Tela>
    static void Exibir(const QString &sFrmName, const QString &CampoControle);

protected:
    // A text column: upper-cased when asked; empty saves null.
    void ligar(const QString &coluna, QLineEdit *e, bool maiusculas = false);
    // An "S"/"N" column.
    void ligar(const QString &coluna, QCheckBox *c);
    // A number column kept as the item's position plus `deslocamento`.
    void ligar(const QString &coluna, QComboBox *c, int deslocamento);
    void ligarValor(const QString &coluna, std::function<SqlValue()> valor, std::function<void(const SqlValue &)> mostrar);

    // The columns written this time (a screen may leave some out, as a Windows printer does).
    virtual QStringList ColunasGravadas() const;
    // Checks of the screen before the save question; false stops the save (the screen told why).
    virtual bool ValidarGravacao() { return true; }
    // The audit text of the record: the code, " - " and the description by default.
    virtual QString TextoAuditoria(int codigo, bool comAtivo) const;
    // The description shown in the audit text.
    virtual QString Descricao() const { return {}; }
    // What an insert writes with the row, in its transaction on the main component, before the
    // commit (the code actually used); false cancels the whole insert.
    virtual bool GravarJunto(int /*codigo*/) { return true; }
    // Whether an insert whose code another terminal took meanwhile goes under the next free code
    // (the default). Otherwise the row keeps the typed code: the insert is tried again under it,
    // ten attempts in all, and the counter is raised to the code plus the failed attempts; when
    // all ten fail the operator is told and the screen returns to browsing.
    virtual bool InsereNoProximoCodigo() const { return true; }
    // After a delete: the store's counter of the codes forced down to the highest code left, so
    // the next proposal reuses a deleted highest code.
    void BaixarControle();

    // The search of [F2] over the screen's table (of the chosen store when the store is in the key):
    // searched by the given columns (caption, column), listing them and the code; the code chosen
    // goes into the code field. `porCodigo`: the code is a search option too. `listadas`: columns
    // only listed (caption, column), after the searched ones and before the code; `depois`: listed
    // after the code.
    bool LocalizarPor(const QString &titulo, const QVector<QPair<QString, QString>> &colunas, bool porCodigo = false,
                      const QVector<QPair<QString, QString>> &listadas = {}, const QVector<QPair<QString, QString>> &depois = {});

    bool CarregarRegistro(int codigo, bool &encontrado) override;
    bool GravarRegistro() override;
    bool ExcluirRegistro() override;

    int moduloAuditoria() const { return m_modulo; }
    QString tabela() const { return m_tabela; }
    QString campoCodigo() const { return m_campoCodigo; }

private:
    struct Coluna
    {
        QString nome;
        std::function<SqlValue()> valor;
        std::function<void(const SqlValue &)> mostrar;
    };
    QList<Coluna> m_colunas;
    QString m_tabela, m_campoCodigo;
    int m_modulo;
    bool m_lojaNaChave;
    const Coluna *coluna(const QString &nome) const;
    QString condicaoChave() const;
    SqlParams parametrosChave(int codigo) const;
};

template <class Tela>
void CadastroDispositivo::Exibir(const QString &sFrmName, const QString &CampoControle)
{
    Untcadpadrao::SetCodControle(CampoControle);
    Untcadpadrao::SetFrmName(sFrmName);
    Tela frm;
    if (!PrepararLojas(frm, sFrmName))
        return;
    frm.exec();
}
