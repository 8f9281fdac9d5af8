// The continuity card's lines and the item its dialog sends.
import type { ContinuityChecklistItemsAnswer } from '@/sync/answers.generated';
import {
  CONTINUITY_CHECKLIST,
  type ContinuityKind,
  type ContinuityPhase,
} from '@tvh/common/config/continuity';

/** One of the school's own checklist items, as the server lists them. */
export type ChecklistItem = ContinuityChecklistItemsAnswer['continuityChecklistItems'][number];

export interface ItemForm {
  id: string | null;
  kind: ContinuityKind;
  phase: ContinuityPhase;
  label: string;
  order: string;
}

export const ITEM_MAX_LENGTH = 300;

/** The built-in checklist of a kind, as one line under the kind's choice. */
export function builtInLine(kind: ContinuityKind): string {
  const labels = CONTINUITY_CHECKLIST.filter((i) => i.kind === kind).map((i) => i.label);
  return `TVH's items: ${labels.join('; ')}.`;
}

/** A new item comes last among the school's own items of its kind. */
export function newItem(kind: ContinuityKind, items: ChecklistItem[]): ItemForm {
  const count = items.filter((i) => i.kind === kind).length;
  return { id: null, kind, phase: 'DURING', label: '', order: String(count) };
}

export const editItem = (item: ChecklistItem): ItemForm => ({ ...item, order: String(item.order) });

/** The input a save sends; an order that is not a number is 0. */
export function itemToSend(form: ItemForm) {
  const text = form.order.trim();
  const order = text === '' ? NaN : Number(text);
  return {
    id: form.id,
    kind: form.kind,
    phase: form.phase,
    label: form.label.trim(),
    order: Number.isFinite(order) ? order : 0,
  };
}
