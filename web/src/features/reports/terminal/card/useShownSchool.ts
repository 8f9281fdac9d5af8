import { useAppSelector } from '@/ui/store/hooks';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';

type Loose = Record<string, unknown>;

const hasId = (v: unknown): v is Loose =>
  !!v && typeof v === 'object' && typeof (v as Loose).id === 'string' && (v as Loose).id !== '';

/**
 * The school a report card shows: the one given, else the signed-in school, else the one school
 * of this computer's store (a teacher's device has no school in the application store).
 */
export function useShownSchool(given?: Loose | null): Loose {
  const signedIn = useAppSelector((state) => state.school.school as unknown);
  const needLocal = !hasId(given) && !hasId(signedIn);
  const local = useLoadFromDB({ store: 'schools', pageSize: 1, enabled: needLocal });
  if (hasId(given)) return given;
  if (hasId(signedIn)) return signedIn;
  return (local.items[0] as Loose | undefined) ?? {};
}
