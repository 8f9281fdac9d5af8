// Making a paper's access codes: the server makes them, and this computer keeps them for display.
import { GENERATE_EXAM_ACCESS_CODES } from './examDocuments';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useServerAction } from '@/ui/data/useServerMutation';
import { keepServerCopies } from '@/ui/data/keepServerCopy';

type Loose = Record<string, unknown>;
const idOf = (v: unknown) => ((v as Loose | null)?.id as string | undefined) ?? null;

export interface CodeRequest {
  count: number;
  maxUsesPerCode: number;
  /** An ISO date-time, or null for codes that never expire. */
  expiresAt: string | null;
}

/** `run(request)`: the codes made, kept here; the refusal shows as a toast. */
export function useGenerateExamCodes(paperId: string) {
  return useServerAction(
    async (client, request: CodeRequest) => {
      const data = await mutateOrThrow(client, GENERATE_EXAM_ACCESS_CODES, {
        input: { examTypeId: paperId, ...request },
      });
      const made = (data.generateExamAccessCodes ?? []) as Loose[];
      await keepServerCopies(
        'exam_access_codes',
        made.map((c) => ({
          id: c.id,
          code: c.code,
          examTypeId: idOf(c.examType),
          examId: idOf(c.exam),
          schoolId: idOf(c.school),
          maxUses: c.maxUses,
          usesCount: c.usesCount,
          isActive: c.isActive,
          expiresAt: c.expiresAt ?? null,
          updatedAt: c.updatedAt,
        })),
      );
      return made;
    },
    'Failed to generate exam codes',
    { toast: true },
  );
}
