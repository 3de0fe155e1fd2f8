#pragma once
// The rules of the terminal choice of the day closing and the list of terminals with an open
// day. Widget-free; the keyboard and touch dialogs (TfrmPDV, TfrmTouchPDV, TfrmConsPDVaberto)
// present them.
#include <QDate>
#include <QString>
#include <vector>

class TMDCore;

struct PDVDiaAberto
{
    QDate CAI_DATA;
    int PDV_CODIGO = 0;
    QString PDV_DESCRICAO;
};

namespace SelecaoPDV {

// The terminal typed in the dialog, or 0 when it is refused (the operator was told why): an empty
// field ("PDV inválido." in the system box), on the touch dialog a number not above 0, and a
// number that is no terminal of the store ("PDV não encontrado.").
int Validar(TMDCore &m, const QString &Texto, bool Touch);
// The terminals of every store whose day is open, by date and terminal.
std::vector<PDVDiaAberto> ListarAbertos(TMDCore &m);
// "Não existe nenhum PDV com dia em aberto." when the list is empty.
bool AvisarSemAbertos(const std::vector<PDVDiaAberto> &Lista);

} // namespace SelecaoPDV
