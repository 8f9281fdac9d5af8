// How the school's month compares with the average of the opted-in schools of its country and
// education system. The server is asked only while the school is opted in.
import { useQuery } from '@apollo/client';
import { GET_CROSS_SCHOOL_BENCHMARK } from '../../sync/operations/healthReportDocuments';
import type { GetCrossSchoolBenchmarkAnswer } from '../../sync/answers.generated';
import { useBenchmarkOptIn } from './useBenchmarkOptIn';

export type CrossSchoolBenchmark = GetCrossSchoolBenchmarkAnswer['crossSchoolBenchmark'];
export type BenchmarkMetrics = CrossSchoolBenchmark['ownSchool'];

export function useCrossSchoolBenchmark(options: { year?: number; month?: number } = {}) {
  const now = new Date();
  const year = options.year ?? now.getFullYear();
  const month = options.month ?? now.getMonth() + 1;
  const { settings, updateOptIn, savingOptIn } = useBenchmarkOptIn();
  const { data, loading, error, refetch } = useQuery(GET_CROSS_SCHOOL_BENCHMARK, {
    variables: { year, month },
    skip: !settings.optedIn,
    fetchPolicy: 'cache-and-network',
  });
  return {
    settings,
    benchmark: settings.optedIn ? (data?.crossSchoolBenchmark ?? null) : null,
    loadingBenchmark: settings.optedIn && loading,
    benchmarkError: settings.optedIn ? (error ?? null) : null,
    refetchBenchmark: refetch,
    updateOptIn,
    savingOptIn,
  };
}
