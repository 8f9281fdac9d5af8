// What the sections of the non-teaching staff edit page send.

export interface EquipmentRow {
  key: string;
  name: string;
  serialNumber: string;
  assignedDate: string;
}

const nonEmpty = (pairs: [string, string][]) =>
  Object.fromEntries(pairs.map(([k, v]) => [k, v.trim()]).filter(([, v]) => v !== ''));

/** The rows with a name; a row with only a serial number is dropped too. */
export function equipmentToSend(rows: EquipmentRow[]): Record<string, string>[] {
  return rows
    .filter((r) => r.name.trim() !== '')
    .map((r) =>
      nonEmpty([
        ['name', r.name],
        ['serialNumber', r.serialNumber],
        ['assignedDate', r.assignedDate],
      ]),
    );
}

export function licenceToSend(form: { number: string; type: string; expiryDate: string }) {
  return nonEmpty([
    ['number', form.number],
    ['type', form.type],
    ['expiryDate', form.expiryDate],
  ]);
}

/** Always with the supervisor (or null) and the reports, so it needs a connection. */
export function roleFieldsToSend(form: {
  role: string;
  roleCategory: string;
  department: string;
  shift: string;
  supervisor: string;
  subordinates: string[];
}): Record<string, unknown> {
  const out: Record<string, unknown> = {};
  for (const key of ['role', 'roleCategory', 'department', 'shift'] as const)
    if (form[key]) out[key] = form[key];
  out.supervisor = form.supervisor || null;
  out.subordinates = form.subordinates;
  return out;
}
