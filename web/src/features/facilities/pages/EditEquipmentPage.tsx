// The equipment item's edit page: its details, images and units, each change saved on its own:
// online to the server, offline on this computer and queued. Reporting an issue on a unit takes
// that unit out of use at once.
import { useApolloClient } from '@apollo/client';
import { useParams } from 'react-router-dom';
import { DB } from '../../../db';
import {
  CREATE_EQUIPMENT_UNIT,
  CREATE_MAINTENANCE_LOG,
  DELETE_EQUIPMENT_UNIT,
  UPDATE_EQUIPMENT_PROFILE,
  UPDATE_EQUIPMENT_UNIT,
} from '../../../sync/operations/assetDocuments';
import { mutateOrThrow } from '../../../ui/data/serverCall';
import { useFetchWhenEmpty } from '../../../ui/data/useFetchWhenEmpty';
import { useOfflineSave } from '../../../ui/data/useOfflineSave';
import { KitPage, useSchoolId } from '../../../ui/kit';
import { MissingAsset } from '../components/AssetPageParts';
import { AssetSection } from '../components/AssetSection';
import { EquipmentProfilePanel } from '../components/EquipmentProfilePanel';
import { EquipmentUnitsPanel } from '../components/EquipmentUnitsPanel';
import { ImageListField } from '../components/ImageListField';
import styles from '../components/AssetForm.module.css';
import {
  maintenanceReport,
  newUnitInput,
  profileChanges,
  profileOf,
  shownEquipment,
  unitUnderMaintenance,
  type EquipmentProfile,
  type NewUnitDraft,
} from '../equipment/equipmentRecord';
import { useEquipment } from '../equipment/useEquipment';
import { unitEditInput, type UnitEdit } from '../equipmentRules';
import { listOf } from '../facility/facilityRecord';
import { localId } from '../facilityRules';

const BASE = '/admin/assets/equipment/edit';
const ISSUE_LOGGED = 'Maintenance issue logged — unit marked under maintenance';

type Data = Record<string, unknown>;

export function EditEquipmentPage() {
  const { id = '' } = useParams();
  const client = useApolloClient();
  const school = useSchoolId('admin');
  const { row, local, loading } = useEquipment(id, { withServer: false, base: BASE });
  useFetchWhenEmpty('equipment', { school }, local, { enabled: !!school && !!id });
  const items = useOfflineSave({ store: 'equipment', reload: local.reload });
  const units = useOfflineSave({ store: 'equipment_units', reload: local.reload });
  const logs = useOfflineSave({ store: 'maintenance_logs', reload: local.reload });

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

  const saveItem = (changes: Data, successMessage: string) =>
    items
      .save({
        mutate: () =>
          mutateOrThrow(client, UPDATE_EQUIPMENT_PROFILE, { input: { id, ...changes } }).then(
            (data) => ({ data }),
          ),
        pickRecord: (data) => data.updateEquipment as Data,
        localRecord: { id, ...changes },
        successMessage,
      })
      .then(Boolean);

  const saveUnit = (unitId: string, edit: UnitEdit) => {
    const input = unitEditInput(edit);
    return units
      .save({
        mutate: () =>
          mutateOrThrow(client, UPDATE_EQUIPMENT_UNIT, { input: { id: unitId, ...input } }).then(
            (data) => ({ data }),
          ),
        pickRecord: (data) => data.updateEquipmentUnit as Data,
        localRecord: { id: unitId, ...input },
        successMessage: 'Unit updated',
      })
      .then(Boolean);
  };

  const addUnit = (draft: NewUnitDraft) => {
    const input = newUnitInput(draft, id);
    return units
      .save({
        mutate: () =>
          mutateOrThrow(client, CREATE_EQUIPMENT_UNIT, { input }).then((data) => ({ data })),
        pickRecord: (data) => {
          const made = data.createEquipmentUnit as Data | null;
          return made ? { ...made, parent: id, school } : null;
        },
        localRecord: { ...input, school, id: localId('unit') },
        successMessage: 'Unit added',
      })
      .then(Boolean);
  };

  /**
   * Online the server logs the issue and marks the unit itself; the copy here is marked too,
   * unqueued, so the page shows it before the next pull. Offline both changes wait to be sent.
   */
  const reportIssue = async (unitId: string, issue: string) => {
    const report = maintenanceReport(unitId, issue);
    const saved = await logs.save({
      mutate: () =>
        mutateOrThrow(client, CREATE_MAINTENANCE_LOG, { input: report }).then((data) => ({ data })),
      pickRecord: () => null,
      localRecord: {
        ...report,
        id: localId('ml'),
        school,
        dateReported: new Date().toISOString(),
      },
      successMessage: ISSUE_LOGGED,
      offlineMessage: ISSUE_LOGGED,
    });
    if (!saved) return false;
    // Only a log kept here comes back as a record: the server's answer is not kept.
    const keptHere = typeof saved === 'object';
    await DB.put('equipment_units', unitUnderMaintenance(unitId) as never, keptHere);
    await local.reload();
    return true;
  };

  const removeUnit = (unitId: string) =>
    units.removeRecord({
      id: unitId,
      mutate: () =>
        mutateOrThrow(client, DELETE_EQUIPMENT_UNIT, { id: unitId }).then((data) => ({ data })),
      successMessage: 'Unit removed',
    });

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
