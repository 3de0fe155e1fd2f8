#pragma once
// The frame the account statement screens share: the customer code and name, the customer search
// button, the light-yellow statement list in a fixed-width font, and the print and close buttons.
// Each screen adds its own criteria between the name and the list, and its keys.
#include "kit/DialogoMendro.h"

#include <QStringList>
#include <optional>

class QGridLayout;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPushButton;

class TelaExtrato : public DialogoMendro
{
public:
    TelaExtrato(const QString &caption, const QString &titulo, const QString &nomeObjeto, const QString &fechar);

protected:
    // F2 the customer search (while it is shown), F5 print, F7 close, F12 the fiscal menu; Esc
    // closes unless a field took it.
    void keyPressEvent(QKeyEvent *e) override;
    // The row of criteria: code, name and search button take columns 0 to 2.
    QGridLayout *grade() const { return m_grade; }
    // A date field of the criteria, typed as dd/mm/yyyy, under its label in the column.
    QLineEdit *campoData(const char *nome, const QString &rotulo, int coluna);
    // Adds the list and the buttons under the criteria.
    void montarLista();
    // The statement in the list (replacing what was there), printing enabled, the list focused.
    void mostrar(const QStringList &linhas);
    // Name and statement cleared, printing disabled, the code selected.
    void limparExtrato();
    // The name of the customer whose code is typed: empty when no customer has the code; nullopt
    // when unreadable (told by the database layer).
    [[nodiscard]] std::optional<QString> nomeDigitado() const;
    // Print only while enabled and confirmed.
    bool confirmarImpressao() const;

    QLineEdit *edtCodigo, *edtNome;
    QListWidget *lstResultado = nullptr;
    QPushButton *btConsCli, *btImprimir = nullptr, *btFechar = nullptr;

private:
    QGridLayout *m_grade;
    QString m_fechar;
};
