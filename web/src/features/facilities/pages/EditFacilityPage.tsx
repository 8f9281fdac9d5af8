// The facility's edit page: its status, details, features, lesson availability and images, each
// saved on its own: online to the server, offline on this computer and queued.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { useParams } from 'react-router-dom';
import { UPDATE_FACILITY_PROFILE } from '../api/assetDocuments';
import { FacilityAvailabilityEditor } from '@/ui/availability';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useFetchWhenEmpty } from '@/ui/data/useFetchWhenEmpty';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { KitBadge, KitButton, KitPage, KitSelect, useSchoolId } from '@/ui/kit';
import { MissingAsset } from '../components/AssetPageParts';
import { AssetSection } from '../components/AssetSection';
import { FacilityDetailsFields } from '../components/FacilityDetailsFields';
import { ImageListField } from '../components/ImageListField';
import { EditableSection } from '../components/EditableSection';
import { SaveButtons, useEditing } from '../components/InlineEditor';
import { TagEditor } from '../components/TagEditor';
import styles from '../components/AssetForm.module.css';
import {
  draftOf,
  facilityForDB,
  profileChanges,
  statusChange,
  type FacilityDraft,
} from '../facility/facilityRecord';
import { useFacility } from '../facility/useFacility';
import { FACILITY_STATUSES, statusTone, statusWords } from '../facilityRules';

const BASE = '/admin/assets/facilities/edit';
const STATUS_OPTIONS = FACILITY_STATUSES.map((s) => [s, statusWords(s)] as const);

type Changes = Record<string, unknown>;

export function EditFacilityPage() {
  const { id = '' } = useParams();
  const client = useApolloClient();
  const school = useSchoolId('admin');
  const { row, local, loading } = useFacility(id, { withServer: false, base: BASE });
  useFetchWhenEmpty('facilities', { school }, local, { enabled: !!school && !!id });
  const { save, isOnline } = useOfflineSave({ store: 'facilities', reload: local.reload });

  if (!id) return <MissingAsset title="Edit facility" text="No facility was specified." />;
  if (!row)
    return (
      <MissingAsset
        title="Edit facility"
        text={loading ? 'Loading facility…' : 'This facility could not be found.'}
      />
    );

  const saveChanges = (changes: Changes, successMessage: string) =>
    save({
      mutate: () =>
        mutateOrThrow(client, UPDATE_FACILITY_PROFILE, { input: { id, ...changes } }).then(
          (data) => ({ data }),
        ),
      pickRecord: (data) => facilityForDB(data.updateFacility as Changes),
      localRecord: { id, ...changes },
      successMessage,
    }).then(Boolean);

  const draft = draftOf(row);
  const count = Number(row.bookingCount ?? 0);
  return (
    <KitPage title={`Editing ${draft.name}`} hint={`${count} total bookings recorded`}>
      <div className={styles.stack}>
        <StatusPanel
          status={String(row.status ?? '')}
          onSave={(status) => saveChanges(statusChange(status), 'Status updated')}
        />
        <DetailsPanel
          draft={draft}
          onSave={(d) => saveChanges(profileChanges(d), 'Profile updated')}
        />
        <FeaturesPanel
          features={draft.features}
          onSave={(features) => saveChanges({ features }, 'Features updated')}
        />
        <AssetSection title="Lesson availability">
          <FacilityAvailabilityEditor facilityId={id} record={row} onSaved={local.reload} />
        </AssetSection>
        <AssetSection title={`Images (${draft.images.length})`}>
          {draft.images.length ? null : <p className={styles.note}>No images yet</p>}
          <ImageListField
            images={draft.images}
            heading="Add facility image"
            folder="facilities"
            onAdd={(ref) => saveChanges({ images: [...draft.images, ref] }, 'Image added')}
            onRemove={(ref) =>
              saveChanges({ images: draft.images.filter((i) => i !== ref) }, 'Image removed')
            }
          />
          {!isOnline ? (
            <p className={styles.warn}>
              You&apos;re offline — image changes are saved locally and will sync when you&apos;re
              back online.
            </p>
          ) : null}
        </AssetSection>
      </div>
    </KitPage>
  );
}

function StatusPanel({
  status,
  onSave,
}: {
  status: string;
  onSave: (status: string) => Promise<boolean>;
}) {
  const editing = useEditing();
  const [chosen, setChosen] = useState(status || 'AVAILABLE');
  return (
    <AssetSection
      title="Status"
      actions={
        editing.open ? null : (
          <KitButton
            kind="ghost"
            onClick={() => {
              setChosen(status || 'AVAILABLE');
              editing.setOpen(true);
            }}
          >
            Change status
          </KitButton>
        )
      }
    >
      <div className={styles.chips}>
        <KitBadge tone={status ? statusTone(status) : 'muted'}>
          {status ? statusWords(status) : 'Unknown'}
        </KitBadge>
      </div>
      {editing.open ? (
        <>
          <KitSelect
            aria-label="Status"
            options={STATUS_OPTIONS}
            value={chosen}
            onChange={(e) => setChosen(e.target.value)}
          />
          <SaveButtons
            saving={editing.saving}
            onSave={() => void editing.run(() => onSave(chosen))}
            onCancel={() => editing.setOpen(false)}
          />
        </>
      ) : null}
    </AssetSection>
  );
}

function DetailsPanel({
  draft,
  onSave,
}: {
  draft: FacilityDraft;
  onSave: (draft: FacilityDraft) => Promise<boolean>;
}) {
  return (
    <EditableSection
      title="Details"
      value={draft}
      onSave={onSave}
      form={(edit, change) => (
        <FacilityDetailsFields
          draft={edit}
          onChange={(patch) => change((d) => ({ ...d, ...patch }))}
          withStatus={false}
        />
      )}
    >
      <dl className={styles.facts}>
        <dt>Name</dt>
        <dd>{draft.name}</dd>
        <dt>Type</dt>
        <dd>{draft.type || 'Not set'}</dd>
        <dt>Capacity</dt>
        <dd>{draft.capacity || 'Not set'}</dd>
        <dt>Location</dt>
        <dd>{draft.location || 'Not set'}</dd>
        <dt>Group</dt>
        <dd>{draft.group || 'Not set'}</dd>
        <dt>Shared</dt>
        <dd>{draft.shared ? 'Yes' : 'No'}</dd>
        <dt>Description</dt>
        <dd>{draft.description || 'Not set'}</dd>
      </dl>
    </EditableSection>
  );
}

function FeaturesPanel({
  features,
  onSave,
}: {
  features: string[];
  onSave: (features: string[]) => Promise<boolean>;
}) {
  return (
    <EditableSection
      title="Features"
      value={features}
      onSave={onSave}
      form={(edit, change) => (
        <TagEditor
          label="Features"
          placeholder="e.g. Projector, AC, Whiteboard"
          tags={edit}
          onChange={(tags) => change(() => tags)}
        />
      )}
    >
      {features.length ? (
        <ul className={styles.tags} aria-label="Features">
          {features.map((f) => (
            <li key={f} className={styles.tag}>
              {f}
            </li>
          ))}
        </ul>
      ) : (
        <p className={styles.note}>No features listed</p>
      )}
    </EditableSection>
  );
}
