import { declarationOf } from './storeCatalogue';
import { TEACHER_STORE_OPERATIONS } from './storeOperations';

/** Stores a teacher database holds only for the teacher's own classes, in the teacher's sync order. */
export const TEACHER_SCOPED_STORES: readonly string[] = Object.freeze(
  TEACHER_STORE_OPERATIONS.map((row) => row.store).filter(
    (store) => declarationOf(store)?.teacherScoped,
  ),
);
