// Equipment as the laboratory staff screen shows and sends it: plain fields only, online.
import type { KitBadgeTone } from '@/ui/kit';
import { quantityToSend } from '../equipmentRules';

export interface LabItem {
  id: string;
  name: string;
  description?: string | null;
  quantity?: number | null;
}

export interface LabUnit {
  id: string;
  label?: string | null;
  serialNumber?: string | null;
  location?: string | null;
  status?: string | null;
  condition?: string | null;
}

/** The most units the screen reads for one item. */
export const UNITS_READ = 300;

const UNIT_TONES: Record<string, KitBadgeTone> = {
  AVAILABLE: 'ok',
  IN_USE: 'warn',
  UNDER_MAINTENANCE: 'bad',
};
export const labStatusTone = (status: unknown) => UNIT_TONES[String(status)] ?? 'muted';

export interface LabItemDraft {
  name: string;
  quantity: string;
  description: string;
}

export const labItemDraft = (item: LabItem | null): LabItemDraft => ({
  name: item?.name ?? '',
  quantity: item ? String(item.quantity ?? 1) : '1',
  description: item?.description ?? '',
});

/** The item's fields as sent: the quantity a number, one when what was typed is not. */
export const labItemFields = (d: LabItemDraft) => ({
  name: d.name.trim(),
  description: d.description.trim(),
  quantity: quantityToSend(d.quantity, 1),
});

export interface LabUnitDraft {
  label: string;
  serialNumber: string;
  location: string;
  status: string;
  condition: string;
}

export const labUnitDraft = (unit: LabUnit | null): LabUnitDraft => ({
  label: unit?.label ?? '',
  serialNumber: unit?.serialNumber ?? '',
  location: unit?.location ?? '',
  status: unit?.status || 'AVAILABLE',
  condition: unit?.condition || 'GOOD',
});

/** The unit's fields as sent; whether it can be handed out is left to the server. */
export const labUnitFields = (d: LabUnitDraft) => ({
  label: d.label.trim(),
  serialNumber: d.serialNumber.trim(),
  location: d.location.trim(),
  status: d.status,
  condition: d.condition,
});
