// A new equipment item with its first units (see api/newEquipment for where they are kept).
import { useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { KitPage, useSchoolId } from '@/ui/kit';
import { useCreateEquipment } from '../api/newEquipment';
import { AssetSection } from '../components/AssetSection';
import { EquipmentDetailsFields } from '../components/EquipmentDetailsFields';
import { ImageListField } from '../components/ImageListField';
import { NewAssetFooter } from '../components/NewAssetFooter';
import { UnitRowsField } from '../components/UnitRowsField';
import styles from '../components/AssetForm.module.css';
import { EMPTY_EQUIPMENT, type EquipmentDraft, type UnitRow } from '../equipmentRules';

export function NewEquipmentPage() {
  const navigate = useNavigate();
  const school = useSchoolId('admin');
  const creating = useCreateEquipment(school);
  const { isOnline, saving } = creating;
  const [draft, setDraft] = useState<EquipmentDraft>(EMPTY_EQUIPMENT);
  const [units, setUnits] = useState<UnitRow[]>([]);
  const [invalid, setInvalid] = useState<string | null>(null);
  const problem = invalid ?? creating.error;
  const set = (patch: Partial<EquipmentDraft>) => setDraft((d) => ({ ...d, ...patch }));

  const create = async () => {
    if (!draft.name.trim()) {
      setInvalid('Equipment name is required.');
      return;
    }
    setInvalid(null);
    const id = await creating.run(draft, units);
    if (id) navigate(`/admin/assets/equipment/${id}`);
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
