// Which mid-term reports the class tab may edit or regenerate: what is not yet reviewed, and an
// acknowledged one only on the administrators' class page. A reviewed report is the school's.
const EDITABLE = ['AUTO_GENERATED', 'DRAFT', 'SUBMITTED'];

export function midTermEditable(status: string, isAdmin: boolean): boolean {
  return EDITABLE.includes(status) || (isAdmin && status === 'ACKNOWLEDGED');
}
