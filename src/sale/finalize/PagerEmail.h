#pragma once
// The pager check of the counter sale and the consumer e-mail registry of the electronic
// invoice, as the payment step's dialogs use them.
#include <QString>

namespace Untfuncoes {
// Checks a pager for a counter sale, reporting each refusal itself (0, not registered or not
// active, in use); true when the pager is free. The field takes 15 digits: a number past the
// registry's numbering is no registered pager.
[[nodiscard]] bool ConsultarPager(qint64 PGE_CODIGO);
} // namespace Untfuncoes

namespace RegistroEmail {
// The address's code in the store's e-mail registry; an address not yet registered is added
// under the next code in its own committed transaction. 0 when the registry could not be
// read or written (the database layer has told the operator).
int ConsultarEmailCliente(const QString &Email);
} // namespace RegistroEmail

// The pager dialog's rules: mandatory or not (CFG_BALPAGERIDENTOBRIG), and whether the window
// may close with the number in the field.
class RegrasPager
{
public:
    RegrasPager();
    bool obrigatorio() const { return m_obrigatorio; }
    // The number in the field (a text that is no number counts as 0) passes the pager check.
    [[nodiscard]] bool Confirmar(const QString &numero, int &CodigoPager) const;
    // Any close other than a confirmation: always allowed when optional, only with a free
    // pager in the field when mandatory.
    [[nodiscard]] bool PodeFechar(const QString &numero) const;

private:
    bool m_obrigatorio;
};
