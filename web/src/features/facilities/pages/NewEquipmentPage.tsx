// A new equipment item with its first units: sent to the server when online, kept on this
// computer under new ids and queued when not; the units follow the item they belong to.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { DB } from '../../../db';
import {
  CREATE_EQUIPMENT,
  CREATE_EQUIPMENT_UNIT_SEED,
} from '../../../sync/operations/assetDocuments';
import { mutateOrThrow, sendMutation } from '../../../ui/data/serverCall';
import { serverErrorText } from '../../../ui/data/serverErrorText';
import { useOfflineSave } from '../../../ui/data/useOfflineSave';
import { KitPage, useNotify, useSchoolId } from '../../../ui/kit';
import { AssetSection } from '../components/AssetSection';
import { EquipmentDetailsFields } from '../components/EquipmentDetailsFields';
import { ImageListField } from '../components/ImageListField';
import { NewAssetFooter } from '../components/NewAssetFooter';
import { UnitRowsField } from '../components/UnitRowsField';
import styles from '../components/AssetForm.module.css';
import {
  EMPTY_EQUIPMENT,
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

export function NewEquipmentPage() {
  const navigate = useNavigate();
  const client = useApolloClient();
  const notify = useNotify();
  const school = useSchoolId('admin');
  const { save, isOnline } = useOfflineSave({ store: 'equipment' });
  const [draft, setDraft] = useState<EquipmentDraft>(EMPTY_EQUIPMENT);
  const [units, setUnits] = useState<UnitRow[]>([]);
  const [saving, setSaving] = useState(false);
  const [problem, setProblem] = useState<string | null>(null);
  const set = (patch: Partial<EquipmentDraft>) => setDraft((d) => ({ ...d, ...patch }));

  /**
   * A unit the server refuses is left out and said so: the item is made, and more units can
   * follow from its page.
   */
  const seedUnits = async (parent: string, online: boolean) => {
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
      await DB.bulkPut('equipment_units', rows as never, true).catch(() => undefined);
  };

  const create = async () => {
    if (!draft.name.trim()) {
      setProblem('Equipment name is required.');
      return;
    }
    setProblem(null);
    setSaving(true);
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
      await seedUnits(saved.id, saved.id !== local.id);
      setSaving(false);
      navigate(`/admin/assets/equipment/${saved.id}`);
    } else {
      setSaving(false);
      setProblem('Could not create the equipment.');
    }
  };

  return (
    <KitPage
      title="Add new equipment"
      hint="Projectors, lab kits, sports gear — anything tracked as individually assignable units."
    >
      <div className={styles.stack}>
        <AssetSection title="Details">
          <EquipmentDetailsFields value={draft} onChange={set} nameLabel="Name *" minQuantity={1} />
        </AssetSection>
        <AssetSection title="Initial units">
          <p className={styles.note}>
            Optional — you can also add units one at a time later from this equipment&apos;s
            profile.
          </p>
          <UnitRowsField rows={units} onChange={setUnits} />
        </AssetSection>
        <AssetSection title="Images">
          <ImageListField
            images={draft.images}
            heading="Add equipment image"
            folder="equipment"
            onAdd={(ref) => setDraft((d) => ({ ...d, images: [...d.images, ref] }))}
            onRemove={(ref) =>
              setDraft((d) => ({ ...d, images: d.images.filter((i) => i !== ref) }))
            }
          />
        </AssetSection>
        <NewAssetFooter
          noun="equipment"
          isOnline={isOnline}
          problem={problem}
          saving={saving}
          onCreate={() => void create()}
        />
      </div>
    </KitPage>
  );
}
