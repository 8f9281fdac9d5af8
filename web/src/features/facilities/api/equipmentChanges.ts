// The changes made on one equipment item's edit page, each saved on its own: online to the
// server (its answer kept here clean), offline on this computer and queued. Reporting an issue on
// a unit takes that unit out of use at once.
import { useApolloClient } from '@apollo/client';
import { DB } from '@/db';
import {
  CREATE_EQUIPMENT_UNIT,
  CREATE_MAINTENANCE_LOG,
  DELETE_EQUIPMENT_UNIT,
  UPDATE_EQUIPMENT_PROFILE,
  UPDATE_EQUIPMENT_UNIT,
} from './assetDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import {
  maintenanceReport,
  newUnitInput,
  unitUnderMaintenance,
  type NewUnitDraft,
} from '../equipment/equipmentRecord';
import { unitEditInput, type UnitEdit } from '../equipmentRules';
import { localId } from '../facilityRules';

const ISSUE_LOGGED = 'Maintenance issue logged — unit marked under maintenance';

type Data = Record<string, unknown>;

/** Each change resolves true once saved (here or on the server); its failure is toasted. */
export function useEquipmentChanges({
  id,
  school,
  reload,
}: {
  id: string;
  school: string | null;
  reload: () => Promise<unknown>;
}) {
  const client = useApolloClient();
  const items = useOfflineSave({ store: 'equipment', reload });
  const units = useOfflineSave({ store: 'equipment_units', reload });
  const logs = useOfflineSave({ store: 'maintenance_logs', reload });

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
    await DB.put('equipment_units', unitUnderMaintenance(unitId) as never, {
      queue: keptHere,
    });
    await reload();
    return true;
  };

  const removeUnit = (unitId: string) =>
    units.removeRecord({
      id: unitId,
      mutate: () =>
        mutateOrThrow(client, DELETE_EQUIPMENT_UNIT, { id: unitId }).then((data) => ({ data })),
      successMessage: 'Unit removed',
    });

  return { saveItem, saveUnit, addUnit, reportIssue, removeUnit };
}
