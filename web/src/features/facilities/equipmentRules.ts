// Equipment items and units as the pages show and send them.
import { counted } from '@tvh/common/naming/counted';
import { withoutEmpty } from './facilityRules';

/** Items shown per page of the list; one more row is read to know whether more follow. */
export const EQUIPMENT_PAGE = 15;

export const UNIT_STATUSES = ['AVAILABLE', 'IN_USE', 'UNDER_MAINTENANCE'] as const;
export const UNIT_CONDITIONS = ['EXCELLENT', 'GOOD', 'FAIR', 'POOR'] as const;

/** A read of one row more than a page: the extra row only says that another page exists. */
export function pageOfRows<T>(rows: T[]): { items: T[]; hasMore: boolean } {
  return { items: rows.slice(0, EQUIPMENT_PAGE), hasMore: rows.length > EQUIPMENT_PAGE };
}

export const usedTimes = (n: number) => `Used ${counted(n, 'time')}`;

export function quantityText(quantity: unknown): string {
  const n = Number(quantity);
  return Number.isFinite(n) && n > 0 ? `Qty: ${n}` : 'Out of stock';
}

export const countedItems = (n: number) => counted(n, 'item');

export interface UnitRow {
  label: string;
  serialNumber: string;
}

/** The first units of a new item: rows with a label, in order, each pointing at the item. */
export function seedUnitInputs(rows: readonly UnitRow[], parent: string) {
  return rows
    .filter((r) => r.label.trim() !== '')
    .map((r) => ({
      parent,
      label: r.label.trim(),
      ...(r.serialNumber.trim() ? { serialNumber: r.serialNumber.trim() } : {}),
      status: 'AVAILABLE',
      isAvailable: true,
    }));
}

/** A typed quantity as sent: a number, and `fallback` when it is not one. */
export function quantityToSend(text: string, fallback: number): number {
  const n = text.trim() === '' ? NaN : Number(text);
  return Number.isFinite(n) ? n : fallback;
}

export interface UnitEdit {
  status: string;
  condition: string;
  location: string;
  serialNumber: string;
  image: string;
}

/** A unit edited on the administrator's page: its availability always follows the status. */
export const unitEditInput = (edit: UnitEdit) => ({
  ...withoutEmpty({ ...edit }),
  status: edit.status,
  condition: edit.condition,
  isAvailable: edit.status === 'AVAILABLE',
});

export interface EquipmentDraft {
  name: string;
  type: string;
  quantity: string;
  isGrouped: boolean;
  description: string;
  images: string[];
}

export const EMPTY_EQUIPMENT: EquipmentDraft = {
  name: '',
  type: '',
  quantity: '1',
  isGrouped: false,
  description: '',
  images: [],
};

/** A new item as sent: a quantity of nothing counts as one, and empty fields are left out. */
export function newEquipmentInput(draft: EquipmentDraft, school: string | null) {
  const quantity = quantityToSend(draft.quantity, 1);
  return {
    ...withoutEmpty({
      school,
      name: draft.name,
      description: draft.description,
      type: draft.type,
      images: draft.images,
    }),
    quantity: quantity === 0 ? 1 : quantity,
    isGrouped: draft.isGrouped,
  };
}
