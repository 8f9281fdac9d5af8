// A new equipment item with its first units: sent to the server when online, kept on this
// computer under new ids and queued when not; the units follow the item they belong to.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { DB } from '@/db';
import { CREATE_EQUIPMENT, CREATE_EQUIPMENT_UNIT_SEED } from './assetDocuments';
import { sendMutation, mutateOrThrow } from '@/ui/data/serverCall';
import { serverErrorText } from '@/ui/data/serverErrorText';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { useNotify } from '@/ui/kit';
import {
  newEquipmentInput,
  seedUnitInputs,
  type EquipmentDraft,
  type UnitRow,
} from '../equipmentRules';
import { localId } from '../facilityRules';

/** Which first units the server refused, in its own words. */
function unitsNotAddedText(refused: readonly { label: string; message: string }[]): string {
  const [first] = refused;
  const why = first.message ? `: ${first.message}` : '';
  return refused.length === 1
    ? `Unit ${first.label} was not added${why}`
    : `${refused.length} units were not added (${first.label}${why})`;
}

/**
 * `run(draft, units)`: the new item's id (the server's, or this computer's when kept here), or
 * null when it was not made (the reason is toasted, and `error` says so).
 */
export function useCreateEquipment(school: string | null) {
  const client = useApolloClient();
  const notify = useNotify();
  const { save, isOnline } = useOfflineSave({ store: 'equipment' });
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);

  /**
   * A unit the server refuses is left out and said so: the item is made, and more units can
   * follow from its page.
   */
  const seedUnits = async (units: readonly UnitRow[], parent: string, online: boolean) => {
    const inputs = seedUnitInputs(units, parent);
    if (online) {
      const refused: { label: string; message: string }[] = [];
      for (const input of inputs) {
        const outcome = await sendMutation(client, CREATE_EQUIPMENT_UNIT_SEED, { input });
        if (outcome.kind !== 'done')
          refused.push({ label: input.label, message: serverErrorText(outcome.error, '') });
      }
      if (refused.length) notify('warning', unitsNotAddedText(refused));
      return;
    }
    const rows = inputs.map((input) => ({ ...input, id: localId('unit'), school }));
    if (rows.length)
      await DB.bulkPut('equipment_units', rows as never, { queue: true }).catch(() => undefined);
  };

  const run = async (draft: EquipmentDraft, units: readonly UnitRow[]): Promise<string | null> => {
    setSaving(true);
    setError(null);
    const input = newEquipmentInput(draft, school);
    const local = { ...input, isGrouped: input.isGrouped ? 1 : 0, id: localId('row') };
    const saved = await save({
      mutate: () => mutateOrThrow(client, CREATE_EQUIPMENT, { input }).then((data) => ({ data })),
      pickRecord: (data) => {
        const made = data.createEquipment as Record<string, unknown> | null;
        return made && typeof made.id === 'string' ? { ...made, school } : null;
      },
      localRecord: local,
      successMessage: `${draft.name.trim()} was added`,
    });
    if (saved && typeof saved === 'object' && typeof saved.id === 'string') {
      // An item kept here has the local id: it was not sent, so neither are its units.
      await seedUnits(units, saved.id, saved.id !== local.id);
      setSaving(false);
      return saved.id;
    }
    setSaving(false);
    setError('Could not create the equipment.');
    return null;
  };

  return { run, saving, error, isOnline };
}
