#pragma once
// "Consulta de área": the tables open on the current cash day listed by area, searched by the start
// or by a part of the area; keyboard and touch twins share it.
class TfrmConsMesaArea
{
public:
    // The table chosen; 0 when nothing was chosen or no table is open (told).
    [[nodiscard]] static int ExibirForm(bool Touch);
};
