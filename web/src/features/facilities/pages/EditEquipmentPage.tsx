// The equipment item's edit page: its details, images and units, each change saved on its own
// (see api/equipmentChanges: online to the server, offline on this computer and queued).
import { useParams } from 'react-router-dom';
import { useFetchWhenEmpty } from '@/ui/data/useFetchWhenEmpty';
import { KitPage, useSchoolId } from '@/ui/kit';
import { MissingAsset } from '../components/AssetPageParts';
import { AssetSection } from '../components/AssetSection';
import { EquipmentProfilePanel } from '../components/EquipmentProfilePanel';
import { EquipmentUnitsPanel } from '../components/EquipmentUnitsPanel';
import { ImageListField } from '../components/ImageListField';
import styles from '../components/AssetForm.module.css';
import { useEquipmentChanges } from '../api/equipmentChanges';
import {
  profileChanges,
  profileOf,
  shownEquipment,
  type EquipmentProfile,
} from '../equipment/equipmentRecord';
import { useEquipment } from '../equipment/useEquipment';
import { listOf } from '../facility/facilityRecord';

const BASE = '/admin/assets/equipment/edit';
export function EditEquipmentPage() {
  const { id = '' } = useParams();
  const school = useSchoolId('admin');
  const { row, local, loading } = useEquipment(id, { withServer: false, base: BASE });
  useFetchWhenEmpty('equipment', { school }, local, { enabled: !!school && !!id });
  const { saveItem, saveUnit, addUnit, reportIssue, removeUnit } = useEquipmentChanges({
    id,
    school,
    reload: local.reload,
  });

  if (!id) return <MissingAsset title="Edit equipment" text="No equipment was specified." />;
  if (!row)
    return (
      <MissingAsset
        title="Edit equipment"
        text={loading ? 'Loading equipment…' : 'This equipment could not be found.'}
      />
    );

  const shown = shownEquipment(row, null)!;
  const images = listOf(row.images).map(String);

  return (
    <KitPage title={`Editing ${shown.name}`}>
      <div className={styles.stack}>
        <EquipmentProfilePanel
          profile={profileOf(row)}
          onSave={(p: EquipmentProfile) => saveItem(profileChanges(p), 'Profile updated')}
        />
        <AssetSection title={`Images (${images.length})`}>
          {images.length ? null : <p className={styles.note}>No images yet</p>}
          <ImageListField
            images={images}
            heading="Add equipment image"
            folder="equipment"
            onAdd={(ref) => saveItem({ images: [...images, ref] }, 'Image added')}
            onRemove={(ref) =>
              saveItem({ images: images.filter((i) => i !== ref) }, 'Image removed')
            }
          />
        </AssetSection>
        <EquipmentUnitsPanel
          units={shown.units}
          onEdit={saveUnit}
          onReport={reportIssue}
          onRemove={removeUnit}
          onAdd={addUnit}
        />
      </div>
    </KitPage>
  );
}
