#pragma once
// The fiscal menu's dialogs of the printer memories, without widgets: the fiscal-memory reading
// (printed or saved, full or simplified, by date or by Z reduction, or as the Ato COTEPE 17/04
// file), the MFD mirror, the MFD file and the 17/04 file. Each checks the range, asks, has the
// facade drive the printer and write the file, tells the outcome and writes the audit row.
#include "core/Gancho.h"

#include <QDateTime>
#include <QString>

namespace Untpafecf {

// The 17/04 file through the maker's driver: the printer checked (with the retry question), the
// screens repainted, the maker's driver called with the range ("1" dates, "2" COO). Models 5 and 6
// answer true without a call; a model without a driver answers false.
[[nodiscard]] bool ArquivoMFD(int Modelo, const QString &Tipo, const QString &Inicio, const QString &Fim, const QString &Arquivo,
                              bool LeituraMF);

namespace Memorias {

enum class Faixa { Data, Reducao, COO };
// The field a refused check sends the focus back to.
enum class Foco { Nenhum, Inicio, Termino };

// The checks of the save and print buttons; the warning shown, the field to go back to.
Foco Verificar(Faixa F, const QString &Inicio, const QString &Termino);

// The fiscal-memory reading dialog's state and buttons. Local: "menu" from the fiscal menu,
// "modulo" from the fiscal-modules menu.
struct LeituraMemFiscal
{
    explicit LeituraMemFiscal(const QString &Local);
    QString local;
    QString complemento; // "Completa" / "Simplificada" in the texts, empty unless set
    bool completa = true;
    bool porData = true;
    bool cotepeVisivel = false;
    bool cotepeHabilitado = false;

    // The type group: a simplified reading on a printer without detail memory is refused (told)
    // and the choice returns to full; the answer is the choice in force.
    bool EscolherTipo(bool Completa);
    // The option group (dates or reductions): the 17/04 box follows.
    void EscolherOpcao(bool PorData);
    Foco Imprimir(const QString &Inicio, const QString &Termino);
    // Cotepe: the 17/04 box is checked.
    Foco Salvar(const QString &Inicio, const QString &Termino, bool Cotepe);
    int moduloAuditoria() const;
};

// The MFD mirror, by date or COO; Local as above.
Foco EspelhoMFD(const QString &Local, bool PorData, const QString &Inicio, const QString &Termino);
// The MFD file: the 17/04 layout below rules 5.4, the printer's binary download from 5.4 on.
Foco GerarArquivoMFD(bool PorData, const QString &Inicio, const QString &Termino);
// The Ato COTEPE 17/04 file, named after the printer's serial and the server's clock.
Foco ArquivoAC1704(bool PorData, const QString &Inicio, const QString &Termino);
QString NomeArquivoAC1704(const QString &NumSerie, const QDateTime &Servidor);

enum class Dialogo { LeituraMemFiscal, LeituraMFD, ArqMFD, ArqAC1704 };

// The dialogs, filled at start by the screen layer.
struct Ganchos
{
    static constexpr const char *Registro = "Untpafecf::Memorias::Ganchos";
    // Opens the dialog; Local: "menu" or "modulo".
    Gancho<void(Dialogo D, const QString &Local)> abrir{Registro, "abrir"};
    static Ganchos &instancia();
};
// Opens the dialog through the hook (the operator told when no screen fills it).
void Abrir(Dialogo D, const QString &Local);

} // namespace Memorias
} // namespace Untpafecf
