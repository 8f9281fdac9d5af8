// The classes a fee structure can name: the local copy, else the server's list; active ones
// only, in class order, named as the school names its classes.
import { useQuery } from '@apollo/client';
import { FEE_CLASSES } from '../api/financeDocuments';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { useClassNames } from '@/ui/naming/useClassNames';
import { isActiveClass } from '@tvh/common/school/isActiveClass';

export interface FeeClass {
  id: string;
  name: string;
  classNum: number;
}

type Rec = Record<string, unknown>;

export function feeClassesOf(rows: readonly Rec[], classNames: readonly string[]): FeeClass[] {
  return rows
    .filter((c) => typeof c.id === 'string' && isActiveClass(c))
    .map((c) => {
      const classNum = Number(c.classNum);
      const named = classNames.length ? classNameOf(classNum, classNames) : '';
      return {
        id: c.id as string,
        classNum,
        name: named || (typeof c.name === 'string' && c.name ? c.name : 'Class'),
      };
    })
    .sort((a, b) => a.classNum - b.classNum);
}

export function useFeeClasses(schoolId: string | null, online: boolean): FeeClass[] {
  const local = useLoadFromDB({ store: 'classes', pageSize: 200, enabled: !!schoolId });
  const { classNames } = useClassNames();
  const needServer = local.firstReadDone && local.items.length === 0;
  const remote = useQuery(FEE_CLASSES, {
    variables: { input: { school: schoolId, limit: 200 } },
    skip: !needServer || !online || !schoolId,
    fetchPolicy: 'network-only',
  });
  const remoteRows = remote.data?.classes?.items ?? [];
  return feeClassesOf(needServer ? remoteRows : (local.items as Rec[]), classNames);
}
