#pragma once
// What the back office's customer-side registrations (agreements, street types, streets, cities)
// share on top of the registration base: the columns a screen declares with how each is read from
// and shown on its control, the load, the insert that moves to the next free code when another
// terminal took the code, the update, the delete that other rows may refuse, the audit row of each
// change and the code counter (raised after an insert, set after a delete).
#include "backoffice/catalogue/ui/CadastroCatalogoVenda.h"
#include "core/db/SqlValue.h"

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;

class CadastroRetaguardaCliente : public CadastroCatalogoVenda
{
    Q_OBJECT
public:
    struct Regras
    {
        QString tabela, campoCodigo;
        bool porLoja = true;          // the table's key carries LOJ_CODIGO
        int modulo = 0;               // audit module
        bool auditoriaLojaPadrao = false; // audit under the installation's store (else the current one)
        QString separador = QStringLiteral(" - "); // between code and name in the audit text
        QString pergunta;             // "Já existe ... %1. Deseja alterá-lo?"
        bool naoVoltaNavegacao = false; // "No" at the save question keeps the mode
        bool contadorNoExcluido = false; // after a delete the counter is set to the deleted code
    };

    CadastroRetaguardaCliente(const QString &titulo, Regras regras);

protected:
    // A column of the table and how its control gives and shows the value.
    struct Coluna
    {
        QString nome;
        std::function<SqlValue()> valor;
        std::function<void(const SqlValue &)> mostrar;
    };
    void coluna(const QString &nome, std::function<SqlValue()> valor, std::function<void(const SqlValue &)> mostrar);
    // Helpers declaring a field and its column at once.
    QLineEdit *texto(const QString &coluna, const QString &rotulo, int tamanho, bool maiusculas = true, bool obrigatorio = false);
    QLineEdit *mascara(const QString &coluna, const QString &rotulo, const QString &mascara);
    QComboBox *listaUF(const QString &coluna, const QString &rotulo);
    // The text of the audit row's name part.
    virtual QString nomeAuditoria() const = 0;
    // Checks before the save question; false stops (the message shown, the field focused).
    virtual bool Validar() { return true; }
    // After a successful insert or update (the code stored).
    virtual void Gravado(int) {}

    QString PerguntaExistente(const QString &codigo) const override;
    bool CarregarRegistro(int codigo, bool &encontrado) override;
    bool GravarRegistro() override;
    bool ExcluirRegistro() override;
    int lojaAuditoria() const;

    const Regras m_regras;

private:
    std::vector<Coluna> m_colunas;
};

namespace CadastroRetaguarda {
// The states of the address fields ("AC" ... "TO").
const QStringList &Estados();
// "Ativo" and its deactivation date: checking empties and disables the date, unchecking enables it
// with today's date.
void LigarAtivo(QCheckBox *ativo, QLineEdit *data, QWidget *rotuloData = nullptr);
} // namespace CadastroRetaguarda
