// A new facility with its features and images: sent to the server when online, kept on this
// computer under a new id and queued when not.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { CREATE_FACILITY } from '../api/assetDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useOfflineSave } from '@/ui/data/useOfflineSave';
import { KitPage, useSchoolId } from '@/ui/kit';
import { AssetSection } from '../components/AssetSection';
import { FacilityDetailsFields } from '../components/FacilityDetailsFields';
import { ImageListField } from '../components/ImageListField';
import { NewAssetFooter } from '../components/NewAssetFooter';
import { TagEditor } from '../components/TagEditor';
import styles from '../components/AssetForm.module.css';
import {
  EMPTY_FACILITY,
  facilityForDB,
  newFacilityInput,
  type FacilityDraft,
} from '../facility/facilityRecord';
import { localId } from '../facilityRules';

export function NewFacilityPage() {
  const navigate = useNavigate();
  const client = useApolloClient();
  const school = useSchoolId('admin');
  const { save, isOnline } = useOfflineSave({ store: 'facilities' });
  const [draft, setDraft] = useState<FacilityDraft>(EMPTY_FACILITY);
  const [saving, setSaving] = useState(false);
  const [problem, setProblem] = useState<string | null>(null);
  const set = (patch: Partial<FacilityDraft>) => setDraft((d) => ({ ...d, ...patch }));

  const create = async () => {
    if (!draft.name.trim()) {
      setProblem('Facility name is required.');
      return;
    }
    setProblem(null);
    setSaving(true);
    const input = newFacilityInput(draft, school);
    const saved = await save({
      mutate: () => mutateOrThrow(client, CREATE_FACILITY, { input }).then((data) => ({ data })),
      pickRecord: (data) => {
        const row = facilityForDB(data.createFacility as Record<string, unknown>);
        return row ? { ...row, school } : null;
      },
      localRecord: { ...input, id: localId('fac') },
      successMessage: `${String(input.name)} was added`,
    });
    setSaving(false);
    if (saved && typeof saved === 'object' && typeof saved.id === 'string') {
      navigate(`/admin/assets/facilities/${saved.id}`);
    } else {
      setProblem('Could not create the facility.');
    }
  };

  return (
    <KitPage
      title="Add a new facility"
      hint="Halls, labs, courts, rooms — anywhere bookable or trackable at the school."
    >
      <div className={styles.stack}>
        <AssetSection title="Details">
          <FacilityDetailsFields draft={draft} onChange={set} withStatus />
        </AssetSection>
        <AssetSection title="Features">
          <TagEditor
            label="Features"
            placeholder="e.g. Projector, AC, Whiteboard"
            tags={draft.features}
            onChange={(features) => set({ features })}
          />
        </AssetSection>
        <AssetSection title="Images">
          <ImageListField
            images={draft.images}
            heading="Add facility image"
            folder="facilities"
            onAdd={(ref) => setDraft((d) => ({ ...d, images: [...d.images, ref] }))}
            onRemove={(ref) =>
              setDraft((d) => ({ ...d, images: d.images.filter((i) => i !== ref) }))
            }
          />
        </AssetSection>
        <NewAssetFooter
          noun="facility"
          isOnline={isOnline}
          problem={problem}
          saving={saving}
          onCreate={() => void create()}
        />
      </div>
    </KitPage>
  );
}
