#pragma once
// "Relatório de pontuação de emissão - Dotz": the Dotz points issued per day of a period, through
// the report template of its printer profile or as a text report shown and printed.
#include "core/Gancho.h"

#include <QString>

namespace TfrmRelDotz {

struct Ganchos
{
    static constexpr const char *Registro = "TfrmRelDotz::Ganchos";
    // The text report viewer (file, title, name proposed when a copy is saved).
    Gancho<void(const QString &Arquivo, const QString &Titulo, const QString &NomeSalvar)> visualizarRelatorio{Registro,
                                                                                                            "visualizarRelatorio"};
    static Ganchos &instancia();
};

void ExibirForm();

} // namespace TfrmRelDotz
